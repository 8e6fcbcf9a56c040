// The four menu pictures: the main menu (lum0), chapter 1 (lum1), chapter 2
// (lum2) and chapter 4 (lum3).
//
// The menus' click bands and highlight boxes are fixed screen places: each
// item's button is drawn a little inside its highlight box, so that the cyan
// box the menu fills over it for one second covers exactly the button, and the
// item's label stays within the rows of its click band. Nothing but the
// background lies between the bands in the items' column.
#include <cmath>
#include <string>
#include <vector>

#include "canvas.h"
#include "gif_file.h"
#include "menu_icons.h"
#include "pictures.h"
#include "words.h"

namespace picture_maker {

namespace {

struct Row {
    int box_top, box_bottom;  // highlight box, x 41..93
};

const std::vector<Row> kFiveRows = {{73, 121}, {148, 196}, {226, 274}, {303, 351}, {379, 427}};
const std::vector<Row> kSixRows = {{26, 75}, {103, 151}, {180, 228}, {258, 306}, {333, 381}, {409, 457}};

constexpr int kBoxLeft = 41, kBoxRight = 93;
constexpr int kLabelX = 110;
constexpr uint8_t kBackground = kBlue;

struct Item {
    std::string label;
    std::string detail;
};

void RoundedRect(cairo_t* cr, double x0, double y0, double x1, double y1, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A raised yellow key with its number, one pixel inside the highlight box.
void DrawButton(Canvas& c, const Row& row, int number, bool quit) {
    int x0 = kBoxLeft + 1, x1 = kBoxRight - 1, y0 = row.box_top + 1, y1 = row.box_bottom - 1;
    uint8_t face = quit ? kLightRed : kYellow;
    uint8_t light = kWhite;
    uint8_t dark = quit ? kRed : kBrown;
    c.Box(x0, y0, x1, y1, kBlack);                       // outline
    c.Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1, dark);         // shadow side
    c.Box(x0 + 1, y0 + 1, x1 - 3, y1 - 3, light);        // lit side
    c.Box(x0 + 3, y0 + 3, x1 - 3, y1 - 3, face);         // face
    // Round the outline's corners off by one pixel.
    for (int x : {x0, x1})
        for (int y : {y0, y1}) c.Set(x, y, kBackground);
    std::string digit(1, static_cast<char>('0' + number));
    double centre_y = (y0 + y1) / 2.0;
    c.Text(FontId::kSansBold, 32, (x0 + x1) / 2.0 + 1, centre_y + 12, digit, kBlack, Align::kCentre);
}

void DrawItem(Canvas& c, const Row& row, int number, const Item& item, bool quit) {
    DrawButton(c, row, number, quit);
    int top = row.box_top;
    if (item.detail.empty()) {
        c.Text(FontId::kSansBold, 21, kLabelX, top + 32, item.label, kWhite);
    } else {
        c.Text(FontId::kSansBold, 21, kLabelX, top + 22, item.label, kWhite);
        c.Text(FontId::kSans, 14, kLabelX + 2, top + 42, item.detail, kLightCyan);
    }
}

// The heading of the main menu and of chapter 1, above the first band.
void DrawTopHeading(Canvas& c, const std::string& over, const std::string& title) {
    c.Fill([](cairo_t* cr) { RoundedRect(cr, 16, 3, 623, 61, 10); }, kWhite);
    c.Fill([](cairo_t* cr) { RoundedRect(cr, 18, 5, 621, 59, 8); }, kBlack);
    c.Text(FontId::kSansBold, 14, 320, 23, over, kLightCyan, Align::kCentre);
    c.Text(FontId::kSerifBold, 26, 320, 52, title, kYellow, Align::kCentre);
    // A thin spectrum under the heading, red to violet.
    const uint8_t colours[] = {kRed, kLightRed, kYellow, kLightGreen, kLightCyan, kLightBlue, kMagenta};
    for (int i = 0; i < 7; ++i) c.Box(40 + i * 80, 64, 40 + i * 80 + 79, 66, colours[i]);
}

void MakeFiveItemMenu(const std::string& path, const std::string& over, const std::string& title,
                      const std::vector<Item>& items, const std::vector<Icon>& icons) {
    Canvas c(640, 480, kBackground);
    DrawTopHeading(c, over, title);
    for (size_t i = 0; i < items.size(); ++i) {
        const Row& row = kFiveRows[i];
        DrawItem(c, row, static_cast<int>(i + 1), items[i], i + 1 == items.size());
        if (i < icons.size()) DrawIcon(c, icons[i], 584, (row.box_top + row.box_bottom) / 2);
    }
    WriteGif(path, c);
}

// Chapter 2: a converging lens bringing parallel rays to its focus.
void DrawLensSketch(Canvas& c, int cx, int cy) {
    c.Line(cx - 80, cy, cx + 80, cy, kLightGrey);
    for (int dy : {-30, -15, 15, 30}) {
        int y = cy + dy;
        c.Line(cx - 78, y, cx, y, kYellow);
        c.Line(cx, y, cx + 55, cy, kYellow);
        c.Line(cx + 55, cy, cx + 78, cy - static_cast<int>(std::lround(dy * 23.0 / 55)), kYellow);
    }
    c.Fill(
        [&](cairo_t* cr) {
            cairo_move_to(cr, cx + 0.5, cy - 42);
            cairo_curve_to(cr, cx + 13, cy - 20, cx + 13, cy + 20, cx + 0.5, cy + 42);
            cairo_curve_to(cr, cx - 12, cy + 20, cx - 12, cy - 20, cx + 0.5, cy - 42);
        },
        kLightCyan);
    c.Line(cx, cy - 42, cx, cy + 42, kWhite);
    c.Fill([&](cairo_t* cr) { cairo_arc(cr, cx + 55.5, cy + 0.5, 2.5, 0, 2 * M_PI); }, kLightRed);
    c.Text(FontId::kSansBold, 13, cx + 55, cy + 18, "F'", kLightRed, Align::kCentre);
}

// Chapter 4: a right-angled prism sending a ray back where it came from: the
// ray enters the long vertical face, the upper face turns it straight down and
// the lower face sends it back to the left.
void DrawPrismSketch(Canvas& c, int cx, int cy) {
    const double l = cx - 30, t = cy - 60, b = cy + 60, apex = cx + 30;
    auto prism = [&](cairo_t* cr) {
        cairo_move_to(cr, l, t);
        cairo_line_to(cr, apex, cy);
        cairo_line_to(cr, l, b);
        cairo_close_path(cr);
    };
    c.Fill(prism, kLightCyan);
    c.Stroke(prism, 1.2, kWhite);
    const int d = 28, y_in = cy - d, y_out = cy + d;
    const int x_turn = static_cast<int>(l) + 60 - d;  // both faces are at 45 degrees
    const int start = cx - 72;
    const uint8_t ray = kLightRed;
    c.Line(start, y_in, x_turn, y_in, ray);
    c.Line(x_turn, y_in, x_turn, y_out, ray);
    c.Line(x_turn, y_out, start, y_out, ray);
    auto arrow = [&](int tip, int y, int dir) {
        c.Fill([&](cairo_t* cr) {
            cairo_move_to(cr, tip - 8 * dir, y - 4);
            cairo_line_to(cr, tip, y + 0.5);
            cairo_line_to(cr, tip - 8 * dir, y + 5);
            cairo_close_path(cr);
        }, ray);
    };
    arrow(start + 22, y_in, 1);
    arrow(start + 12, y_out, -1);
}

enum class Sketch { kLens, kPrism };

// Chapters 2 and 4: six rows fill the height, so the heading stands on the right.
void MakeSixItemMenu(const std::string& path, const std::string& chapter, const std::vector<std::string>& title,
                     const std::vector<Item>& items, const std::vector<Icon>& icons, Sketch sketch) {
    Canvas c(640, 480, kBackground);
    c.Fill([](cairo_t* cr) { RoundedRect(cr, 456, 24, 629, 458, 10); }, kWhite);
    c.Fill([](cairo_t* cr) { RoundedRect(cr, 458, 26, 627, 456, 8); }, kBlack);
    c.Text(FontId::kSansBold, 15, 542, 60, chapter, kLightCyan, Align::kCentre);
    int y = 100;
    for (const std::string& line : title) {
        c.Text(FontId::kSerifBold, 22, 542, y, line, kYellow, Align::kCentre);
        y += 30;
    }
    const uint8_t colours[] = {kRed, kLightRed, kYellow, kLightGreen, kLightCyan, kLightBlue, kMagenta};
    for (int i = 0; i < 7; ++i) c.Box(478 + i * 19, y - 12, 478 + i * 19 + 18, y - 10, colours[i]);
    if (sketch == Sketch::kLens) DrawLensSketch(c, 538, 300);
    else DrawPrismSketch(c, 556, 300);
    c.Text(FontId::kSans, 13, 542, 430, TR("Tapez un chiffre"), kLightGrey, Align::kCentre);
    c.Text(FontId::kSans, 13, 542, 446, TR("ou cliquez sur une ligne"), kLightGrey, Align::kCentre);
    for (size_t i = 0; i < items.size(); ++i) {
        const Row& row = kSixRows[i];
        DrawItem(c, row, static_cast<int>(i + 1), items[i], i + 1 == items.size());
        if (i < icons.size()) DrawIcon(c, icons[i], 420, (row.box_top + row.box_bottom) / 2);
    }
    WriteGif(path, c);
}

}  // namespace

void MakeMenus(const std::string& dir) {
    MakeFiveItemMenu(dir + "/lum0.gif", TR("Optique géométrique"), TR("LUMIÈRE"),
                     {{TR("La lumière et les ondes"), TR("trajet de la lumière, arc-en-ciel, fentes de Young, spectre")},
                      {TR("Miroirs et lentilles"), TR("miroir plan, miroirs et lentilles convergents ou divergents")},
                      {TR("Construction d'une image"), TR("exercice : tracez les rayons à travers une lentille")},
                      {TR("Instruments d'optique"), TR("prisme, œil, microscope, zoom, lunette de Galilée")},
                      {TR("Quitter"), TR("fin du programme")}},
                     {Icon::kWave, Icon::kLens, Icon::kConstruction, Icon::kMagnifier});
    MakeFiveItemMenu(dir + "/lum1.gif", TR("Chapitre 1"), TR("La lumière et les ondes"),
                     {{TR("Le trajet de la lumière"), TR("réflexion totale, réfraction, dispersion des couleurs")},
                      {TR("L'arc-en-ciel"), TR("les gouttes de pluie décomposent la lumière du soleil")},
                      {TR("Les fentes de Young"), TR("une fente, puis deux : les interférences")},
                      {TR("Le spectre électromagnétique"), TR("des grandes ondes aux rayons cosmiques")},
                      {TR("Retour au menu principal"), ""}},
                     {Icon::kRefraction, Icon::kRainbow, Icon::kSlits, Icon::kSpectrum});
    MakeSixItemMenu(dir + "/lum2.gif", TR("Chapitre 2"), {TR("Miroirs"), TR("et lentilles")},
                    {{TR("Miroir plan"), TR("image virtuelle symétrique")},
                     {TR("Miroir convergent"), TR("miroir concave")},
                     {TR("Miroir divergent"), TR("miroir convexe")},
                     {TR("Lentille convergente"), TR("images réelles et virtuelles")},
                     {TR("Lentille divergente"), TR("image virtuelle, droite, réduite")},
                     {TR("Retour au menu principal"), ""}},
                    {Icon::kPlaneMirror, Icon::kConcaveMirror, Icon::kConvexMirror, Icon::kLens, Icon::kDivergingLens},
                    Sketch::kLens);
    MakeSixItemMenu(dir + "/lum3.gif", TR("Chapitre 4"), {TR("Instruments"), TR("d'optique")},
                    {{TR("Le prisme à angle droit"), TR("réflexion totale, rayon renvoyé")},
                     {TR("L'œil"), TR("accommodation et défauts de la vue")},
                     {TR("Le microscope"), TR("objectif et oculaire")},
                     {TR("Zoom et mise au point"), TR("mise au point automatique")},
                     {TR("La lunette de Galilée"), TR("image droite et agrandie")},
                     {TR("Retour au menu principal"), ""}},
                    {Icon::kPrism, Icon::kEye, Icon::kMicroscope, Icon::kCamera, Icon::kTelescope},
                    Sketch::kPrism);
}

}  // namespace picture_maker
