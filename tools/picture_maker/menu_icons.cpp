/*
 * Draws the small optical pictures, each laid out in pixel offsets from a centre point (cx, cy)
 * with y growing downwards. DrawIcon picks one case and paints it straight onto the canvas: curves
 * and slanted shapes are Cairo paths handed to Stroke or Fill, while straight rays, bars and dots
 * use Line, Box and Set. Nothing is kept between calls. Within a case the order of calls matters,
 * since later shapes cover earlier ones, such as a lens over the rays that cross it.
 */
#include "menu_icons.h"

#include <cmath>

namespace picture_maker {

// Angles are in radians as Cairo takes them: 0 points right and they grow clockwise on screen, so
// M_PI to 2 * M_PI is the upper half of a circle.
static void Arc(Canvas& c, double cx, double cy, double r, double a0, double a1, double width, uint8_t colour) {
    c.Stroke([&](cairo_t* cr) { cairo_arc(cr, cx, cy, r, a0, a1); }, width, colour);
}

void DrawIcon(Canvas& c, Icon icon, int cx, int cy) {
    switch (icon) {
        case Icon::kNone: break;
        case Icon::kWave:
            c.Stroke([&](cairo_t* cr) {
                for (int x = -30; x <= 30; ++x) {
                    // Two full periods of 30 pixels, 12 pixels high each way. The minus sign makes
                    // the wave start upwards, as y grows downwards.
                    double y = cy - 12 * std::sin(x * 2 * M_PI / 30.0);
                    if (x == -30) cairo_move_to(cr, cx + x + 0.5, y);
                    else cairo_line_to(cr, cx + x + 0.5, y);
                }
            }, 2.2, kYellow);
            break;
        case Icon::kLens:
            // Three parallel rays bend at the lens plane and meet at cx + 24, where the red dot
            // marks the focus. The lens is filled after them and hides the bends.
            for (int dy : {-12, 0, 12}) {
                c.Line(cx - 30, cy + dy, cx, cy + dy, kYellow);
                c.Line(cx, cy + dy, cx + 24, cy, kYellow);
            }
            c.Fill([&](cairo_t* cr) {
                // Both curves share their end points, so the outline closes by itself. A curve
                // reaches three quarters of the way to its control points, which makes the lens
                // bulge about 5.6 pixels to each side.
                cairo_move_to(cr, cx + 0.5, cy - 19);
                cairo_curve_to(cr, cx + 8, cy - 8, cx + 8, cy + 8, cx + 0.5, cy + 19);
                cairo_curve_to(cr, cx - 7, cy + 8, cx - 7, cy - 8, cx + 0.5, cy - 19);
            }, kLightCyan);
            c.Fill([&](cairo_t* cr) { cairo_arc(cr, cx + 24.5, cy + 0.5, 2.2, 0, 2 * M_PI); }, kLightRed);
            break;
        case Icon::kConstruction: {
            // Object at twice the focal length: the image is real, inverted, same size.
            const int axis = cy + 6;
            // The axis lies 6 below cy because the lens, from cy - 17 to cy + 22, and the inverted
            // image reach further down than up.
            c.Line(cx - 32, axis, cx + 32, axis, kLightGrey);
            c.Line(cx, cy - 17, cx, cy + 22, kWhite);  // thin converging lens
            c.Line(cx - 3, cy - 14, cx, cy - 17, kWhite);
            c.Line(cx + 3, cy - 14, cx, cy - 17, kWhite);
            c.Line(cx - 3, cy + 19, cx, cy + 22, kWhite);
            c.Line(cx + 3, cy + 19, cx, cy + 22, kWhite);
            // The numbers follow from a focal length of 12. The object is 24 from the lens and 12
            // high; the bent ray crosses the axis at cx + 12 and meets the central ray at cx + 24,
            // 12 below the axis. Moving one end means recomputing the others.
            c.Line(cx - 24, cy - 6, cx, cy - 6, kYellow);        // parallel ray, then through F'
            c.Line(cx, cy - 6, cx + 24, cy + 18, kYellow);
            c.Line(cx - 24, cy - 6, cx + 24, cy + 18, kLightCyan);  // ray through the centre
            c.Box(cx - 25, cy - 6, cx - 24, axis, kLightGreen);   // object
            c.Box(cx + 24, axis, cx + 25, cy + 18, kLightRed);    // image
            break;
        }
        case Icon::kMagnifier:
            c.Fill([&](cairo_t* cr) { cairo_arc(cr, cx - 6, cy - 4, 13, 0, 2 * M_PI); }, kLightCyan);
            Arc(c, cx - 6, cy - 4, 13, 0, 2 * M_PI, 3, kWhite);
            // The handle starts about 14.1 pixels from the centre of the glass, within the rim's
            // band of 11.5 to 14.5, so no gap shows between them.
            c.Stroke([&](cairo_t* cr) {
                cairo_move_to(cr, cx + 4, cy + 6);
                cairo_line_to(cr, cx + 18, cy + 18);
            }, 5, kBrown);
            break;
        case Icon::kRefraction:
            c.Box(cx - 30, cy, cx + 30, cy + 18, kLightGrey);
            // The ray arrives at about 51 degrees from the vertical and goes on in the grey medium
            // at about 27, bent towards the normal. The red reflected ray leaves at about 51
            // degrees again.
            c.Line(cx - 22, cy - 18, cx, cy, kYellow);
            c.Line(cx, cy, cx + 9, cy + 18, kYellow);
            c.Line(cx, cy, cx + 20, cy - 16, kLightRed);
            break;
        case Icon::kRainbow: {
            const uint8_t colours[] = {kRed, kLightRed, kYellow, kLightGreen, kLightCyan, kLightBlue, kMagenta};
            // Radii shrink by 2.2 from 30 to 16.8 while each band is 2.4 wide, so neighbours
            // overlap slightly and leave no gap.
            for (int i = 0; i < 7; ++i) Arc(c, cx, cy + 16, 30 - i * 2.2, M_PI, 2 * M_PI, 2.4, colours[i]);
            break;
        }
        case Icon::kSlits:
            // Three blocks leave two slits, centred on cy - 7 and cy + 7, which are also the
            // centres of the arcs below.
            c.Box(cx - 20, cy - 18, cx - 17, cy - 9, kLightGrey);
            c.Box(cx - 20, cy - 5, cx - 17, cy + 5, kLightGrey);
            c.Box(cx - 20, cy + 9, cx - 17, cy + 18, kLightGrey);
            for (int r = 8; r <= 40; r += 8) {  // kept within 20 pixels of the row's middle
                // Dividing by r keeps the inner part of each arc 9.75 pixels long at any radius:
                // 1.22 radians at r = 8, 0.24 at r = 40. The lower slit mirrors the upper one.
                Arc(c, cx - 17, cy - 7, r, -0.3, 0.75 * 13 / r, 1.2, kLightGreen);
                Arc(c, cx - 17, cy + 7, r, -0.75 * 13 / r, 0.3, 1.2, kLightGreen);
            }
            c.Box(cx + 26, cy - 18, cx + 29, cy + 18, kWhite);
            for (int y = cy - 16; y <= cy + 16; y += 6) c.Box(cx + 26, y, cx + 29, y + 2, kLightGreen);
            break;
        case Icon::kSpectrum: {
            const uint8_t colours[] = {kDarkGrey, kMagenta, kLightBlue, kLightGreen, kYellow, kLightRed, kRed, kBrown};
            for (int i = 0; i < 8; ++i) c.Box(cx - 32 + i * 8, cy - 6, cx - 25 + i * 8, cy + 6, colours[i]);
            c.Stroke([&](cairo_t* cr) {
                double phase = 0;
                for (int x = -32; x <= 31; ++x) {
                    // The period grows from 3 pixels at the left to about 25 at the right. Summing
                    // the phase step by step keeps the curve continuous while the period changes.
                    phase += 2 * M_PI / (3 + (x + 32) * 0.35);
                    double y = cy - 5 * std::sin(phase);
                    if (x == -32) cairo_move_to(cr, cx + x + 0.5, y);
                    else cairo_line_to(cr, cx + x + 0.5, y);
                }
            }, 1.1, kWhite);
            break;
        }
        case Icon::kPlaneMirror: {
            // Object, its virtual image behind the mirror, rays and their dotted extensions.
            c.Box(cx, cy - 18, cx + 1, cy + 18, kWhite);
            // Hatching on the right marks the back of the mirror; the object stands on the left.
            for (int y = cy - 16; y <= cy + 16; y += 5) c.Line(cx + 2, y, cx + 6, y - 4, kLightGrey);
            c.Box(cx - 22, cy - 6, cx - 21, cy + 14, kLightGreen);
            // The image mirrors the object's columns about cx + 0.5, the middle of the mirror, and
            // is broken into pieces to look virtual.
            for (int y = cy - 6; y <= cy + 14; y += 3) c.Box(cx + 22, y, cx + 23, y + 1, kLightRed);
            for (int dy : {-14, 2}) {
                c.Line(cx - 21, cy - 6, cx, cy + dy, kYellow);
                // The ray changes height by dy + 6 on its way to the mirror and by the same amount
                // on its way back, which gives equal angles. For dy = 2 it goes from cy - 6 to cy
                // + 2 to cy + 10.
                c.Line(cx, cy + dy, cx - 21, cy + 2 * dy + 6, kYellow);
                // The dots prolong the reflected ray behind the mirror; at k = 21 they would reach
                // cy - 6, the top of the image.
                for (int k = 0; k <= 20; k += 3)
                    c.Set(cx + k, cy + dy + static_cast<int>(std::lround(-(dy + 6) * k / 21.0)), kYellow);
            }
            break;
        }
        case Icon::kConcaveMirror: {
            // Parallel rays reflected through the focus in front of the mirror.
            const double ccx = cx - 30, r = 44;
            // The mirror's centre is at cx - 30 and its vertex at cx + 14, so the focus lies
            // halfway, at cx - 8. `hit` is where the ray at height dy meets the circle, about cx +
            // 12.3 for the outer rays.
            for (int dy : {-12, 0, 12}) {
                double hit = ccx + std::sqrt(r * r - dy * dy);
                c.Line(cx - 30, cy + dy, static_cast<int>(hit), cy + dy, kYellow);
                c.Line(static_cast<int>(hit), cy + dy, cx - 8, cy, kYellow);
                // The outer rays run on past the focus for half the distance already covered. The
                // middle one returns along itself and needs no second line.
                if (dy != 0) c.Line(cx - 8, cy, cx - 8 - static_cast<int>((hit - cx + 8) * 0.5),
                                    cy - static_cast<int>(dy * 0.5), kYellow);
            }
            Arc(c, ccx, cy, r, -0.5, 0.5, 3, kWhite);
            c.Fill([&](cairo_t* cr) { cairo_arc(cr, cx - 8 + 0.5, cy + 0.5, 2.2, 0, 2 * M_PI); }, kLightRed);
            break;
        }
        case Icon::kConvexMirror: {
            // Parallel rays reflected as if they came from a focus behind the mirror.
            const double ccx = cx + 40, r = 36, fx = cx + 22;
            // Here the centre is at cx + 40 and the vertex at cx + 4, which puts the virtual focus
            // at cx + 22. The minus sign in `hit` picks the circle's left side, facing the light.
            for (int dy : {-12, 12}) {
                double hit = ccx - std::sqrt(r * r - dy * dy);
                c.Line(cx - 30, cy + dy, static_cast<int>(hit), cy + dy, kYellow);
                double ux = hit - fx, uy = dy;  // away from the virtual focus
                c.Line(static_cast<int>(hit), cy + dy, static_cast<int>(hit + ux * 0.9), static_cast<int>(cy + dy + uy * 0.9),
                       kYellow);
                // Dots run from the mirror towards the focus, which k = 20 would reach.
                for (int k = 2; k < 20; k += 3)
                    c.Set(static_cast<int>(std::lround(hit - ux * k / 20.0)), static_cast<int>(std::lround(cy + dy - uy * k / 20.0)),
                          kYellow);
            }
            c.Line(cx - 30, cy, static_cast<int>(ccx - r), cy, kYellow);
            Arc(c, ccx, cy, r, M_PI - 0.55, M_PI + 0.55, 3, kWhite);
            c.Fill([&](cairo_t* cr) { cairo_arc(cr, fx + 0.5, cy + 0.5, 2.2, 0, 2 * M_PI); }, kLightRed);
            break;
        }
        case Icon::kDivergingLens: {
            for (int dy : {-10, 10}) {
                c.Line(cx - 30, cy + dy, cx, cy + dy, kYellow);
                c.Line(cx, cy + dy, cx + 26, cy + dy * 2 + (dy > 0 ? 3 : -3), kYellow);
                // The dots trace the outgoing ray back to the focus at cx - 21, reached at k = 21.
                // Integer division rounds towards zero, so the upper and lower rows stay
                // symmetrical.
                for (int k = 3; k <= 21; k += 3) c.Set(cx - k, cy + dy - dy * k / 21, kYellow);
            }
            c.Line(cx - 30, cy, cx + 28, cy, kYellow);
            c.Fill([&](cairo_t* cr) {
                // The sides curve inwards: 15 pixels wide at the ends, about 6 at the waist.
                cairo_move_to(cr, cx - 7, cy - 19);
                cairo_line_to(cr, cx + 8, cy - 19);
                cairo_curve_to(cr, cx + 2, cy - 6, cx + 2, cy + 6, cx + 8, cy + 19);
                cairo_line_to(cr, cx - 7, cy + 19);
                cairo_curve_to(cr, cx - 1, cy + 6, cx - 1, cy - 6, cx - 7, cy - 19);
                cairo_close_path(cr);
            }, kLightCyan);
            c.Fill([&](cairo_t* cr) { cairo_arc(cr, cx - 21 + 0.5, cy + 0.5, 2.2, 0, 2 * M_PI); }, kLightRed);
            break;
        }
        case Icon::kPrism: {
            // Long face towards the light; the ray comes back parallel to itself.
            auto prism = [&](cairo_t* cr) {
                cairo_move_to(cr, cx - 8, cy - 19);
                cairo_line_to(cr, cx + 11, cy);
                cairo_line_to(cr, cx - 8, cy + 19);
                cairo_close_path(cr);
            };
            c.Fill(prism, kLightCyan);
            c.Stroke(prism, 1, kWhite);
            // The slanted faces stand at 45 degrees, so each turns the ray by a right angle. At cy
            // - 8 the upper face is at cx + 3, and the ray turns at cx + 2, just inside the glass.
            c.Line(cx - 32, cy - 8, cx + 2, cy - 8, kLightRed);
            c.Line(cx + 2, cy - 8, cx + 2, cy + 8, kLightRed);
            c.Line(cx + 2, cy + 8, cx - 32, cy + 8, kLightRed);
            // The arrowheads point right on the incoming ray and left on the returning one.
            c.Line(cx - 22, cy - 11, cx - 19, cy - 8, kLightRed);
            c.Line(cx - 22, cy - 5, cx - 19, cy - 8, kLightRed);
            c.Line(cx - 25, cy + 5, cx - 28, cy + 8, kLightRed);
            c.Line(cx - 25, cy + 11, cx - 28, cy + 8, kLightRed);
            break;
        }
        case Icon::kEye: {
            auto almond = [&](cairo_t* cr) {
                cairo_move_to(cr, cx - 28, cy);
                cairo_curve_to(cr, cx - 12, cy - 20, cx + 12, cy - 20, cx + 28, cy);
                cairo_curve_to(cr, cx + 12, cy + 20, cx - 12, cy + 20, cx - 28, cy);
                cairo_close_path(cr);
            };
            // The lids reach 15 pixels above and below the centre, so the iris of radius 11 shows
            // whole. The outline is stroked last to stay unbroken.
            c.Fill(almond, kWhite);
            c.Fill([&](cairo_t* cr) { cairo_arc(cr, cx + 0.5, cy + 0.5, 11, 0, 2 * M_PI); }, kBrown);
            c.Fill([&](cairo_t* cr) { cairo_arc(cr, cx + 0.5, cy + 0.5, 5, 0, 2 * M_PI); }, kBlack);
            c.Set(cx + 3, cy - 3, kWhite);
            c.Set(cx + 2, cy - 3, kWhite);
            c.Stroke(almond, 1.4, kBlack);
            break;
        }
        case Icon::kMicroscope: {
            c.Box(cx - 16, cy + 15, cx + 14, cy + 19, kLightGrey);         // foot
            c.Box(cx + 6, cy - 6, cx + 10, cy + 15, kLightGrey);          // arm
            c.Box(cx - 14, cy + 3, cx + 6, cy + 5, kLightGrey);           // stage
            c.Stroke([&](cairo_t* cr) {                                   // tube, eyepiece up
                cairo_move_to(cr, cx - 2, cy - 1);
                cairo_line_to(cr, cx - 9, cy - 19);
            }, 6, kWhite);
            // Painted over the lower end of the tube, leaving a gap above the stage.
            c.Box(cx - 4, cy - 2, cx, cy + 1, kLightCyan);                // objective
            c.Line(cx + 1, cy - 12, cx + 7, cy - 6, kLightGrey);
            break;
        }
        case Icon::kCamera: {
            c.Box(cx - 22, cy - 11, cx + 14, cy + 14, kDarkGrey);
            c.Box(cx - 22, cy - 11, cx + 14, cy - 9, kLightGrey);
            c.Box(cx - 14, cy - 15, cx - 6, cy - 11, kDarkGrey);
            c.Box(cx + 14, cy - 6, cx + 28, cy + 10, kLightGrey);         // zoom lens barrel
            c.Box(cx + 20, cy - 6, cx + 21, cy + 10, kDarkGrey);
            // The black disc under the smaller cyan one leaves a ring 3 pixels wide, centred
            // across the body.
            c.Fill([&](cairo_t* cr) { cairo_arc(cr, cx - 4 + 0.5, cy + 2.5, 8, 0, 2 * M_PI); }, kBlack);
            c.Fill([&](cairo_t* cr) { cairo_arc(cr, cx - 4 + 0.5, cy + 2.5, 5, 0, 2 * M_PI); }, kLightCyan);
            break;
        }
        case Icon::kTelescope: {
            c.Stroke([&](cairo_t* cr) {                                   // tube, objective on the right
                cairo_move_to(cr, cx - 24, cy + 2);
                cairo_line_to(cr, cx + 22, cy - 14);
            }, 8, kWhite);
            // Almost in line with the tube but half as thick, and overlapping its left end so that
            // the two join.
            c.Stroke([&](cairo_t* cr) {
                cairo_move_to(cr, cx - 28, cy + 4);
                cairo_line_to(cr, cx - 22, cy + 2);
            }, 4, kLightGrey);                                            // eyepiece
            c.Fill([&](cairo_t* cr) {
                cairo_move_to(cr, cx + 20, cy - 20);
                cairo_line_to(cr, cx + 26, cy - 9);
                cairo_line_to(cr, cx + 23, cy - 8);
                cairo_line_to(cr, cx + 17, cy - 18);
                cairo_close_path(cr);
            }, kLightCyan);                                               // objective lens
            // The three legs start inside the lower half of the tube and are drawn last, so they
            // look attached to it.
            c.Line(cx - 2, cy - 4, cx - 12, cy + 19, kBrown);              // tripod
            c.Line(cx - 2, cy - 4, cx + 8, cy + 19, kBrown);
            c.Line(cx - 2, cy - 4, cx - 1, cy + 19, kBrown);
            break;
        }
    }
}

}  // namespace picture_maker
