#!/usr/bin/env python3
"""Checks that a grab of the window (or the page) shows a frame sharply.

Usage: sharp_check.py SCREEN.ppm FRAME.ppm X Y W H [MASK_X MASK_Y MASK_W MASK_H]

SCREEN is the grab, FRAME the frame at its own size (a headless shot), the
view is the W x H rectangle at (X, Y) of the grab. What is checked:
  - every frame pixel's centre shows its exact colour;
  - along every screen row through a frame row's centre, and every screen
    column through a frame column's centre, the screen pixels between the
    centres of two neighbouring frame pixels show the first colour, then at
    most one pixel of a mix of the two, then the second colour;
  - outside the view the grab is black.
The mask (frame pixels) is left out: the pointer, drawn on screen only.
Prints what it found; exit status 1 on the first kinds of fault found.
"""
import sys


def read_ppm(path):
    with open(path, 'rb') as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b'#':
            pos = data.index(b'\n', pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b'P6' and fields[3] == b'255', path
    w, h = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + 3 * w * h]
    return w, h, pixels


def main(argv):
    sw, sh, screen = read_ppm(argv[1])
    fw, fh, frame = read_ppm(argv[2])
    vx, vy, vw, vh = (int(v) for v in argv[3:7])
    mask = [int(v) for v in argv[7:11]] if len(argv) >= 11 else [0, 0, 0, 0]

    def at_screen(x, y):
        i = 3 * (y * sw + x)
        return screen[i:i + 3]

    def at_frame(x, y):
        i = 3 * (y * fw + x)
        return frame[i:i + 3]

    def masked(x, y):
        return mask[0] - 1 <= x < mask[0] + mask[2] + 1 and mask[1] - 1 <= y < mask[1] + mask[3] + 1

    def centre(m, extent, mode_extent):  # the screen pixel at the centre of frame pixel m
        return (2 * m + 1) * extent // (2 * mode_extent)

    faults = []
    wrong_centres = 0
    for y in range(fh):
        for x in range(fw):
            if masked(x, y):
                continue
            if at_screen(vx + centre(x, vw, fw), vy + centre(y, vh, fh)) != at_frame(x, y):
                wrong_centres += 1
    if wrong_centres:
        faults.append(f'{wrong_centres} frame pixels do not show their colour at their centre')

    def walk(line_pixels, colours):
        """Screen pixels from one centre to the next: first colour, at most one mix, second colour."""
        bad = 0
        for a in range(len(colours) - 1):
            first, second = colours[a], colours[a + 1]
            mixes, seen_second = 0, False
            for p in line_pixels[a]:
                if p == second:
                    seen_second = True
                elif p == first and not seen_second:
                    pass
                else:
                    mixes += 1
                    if seen_second or first == second:
                        bad += 1
            if mixes > 1:
                bad += 1
        return bad

    bad_rows = 0
    for y in range(fh):
        sy = vy + centre(y, vh, fh)
        if any(masked(x, y) for x in range(fw)):
            continue
        xs = [vx + centre(x, vw, fw) for x in range(fw)]
        between = [[at_screen(s, sy) for s in range(xs[a] + 1, xs[a + 1])] for a in range(fw - 1)]
        bad_rows += walk(between, [at_frame(x, y) for x in range(fw)])
    bad_columns = 0
    for x in range(fw):
        sx = vx + centre(x, vw, fw)
        if any(masked(x, y) for y in range(fh)):
            continue
        ys = [vy + centre(y, vh, fh) for y in range(fh)]
        between = [[at_screen(sx, s) for s in range(ys[a] + 1, ys[a + 1])] for a in range(fh - 1)]
        bad_columns += walk(between, [at_frame(x, y) for y in range(fh)])
    if bad_rows or bad_columns:
        faults.append(f'{bad_rows} edges across and {bad_columns} down blend over more than one screen pixel '
                      'or show another colour')

    lit_bars = 0
    for y in range(0, sh, 2):
        for x in range(0, sw, 2):
            inside = vx <= x < vx + vw and vy <= y < vy + vh
            if not inside and at_screen(x, y) != b'\0\0\0':
                lit_bars += 1
    if lit_bars:
        faults.append(f'{lit_bars} pixels outside the view are not black')

    if faults:
        print('; '.join(faults))
        return 1
    print(f'sharp: {fw}x{fh} frame in {vw}x{vh}+{vx}+{vy} of {sw}x{sh}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
