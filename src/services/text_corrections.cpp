// The table of the corrected edition. Rows are grouped by screen; a text
// printed by several screens has one row.
#include "services/text_corrections.h"

#include <string>
#include <unordered_map>

#include "text/cp437_text.h"

namespace lumiere {
namespace {

// Pairs screen texts, byte for byte in code page 437, with a replacement and a note giving the
// reason, and looks a text up in that table. Two compile-time checks guard the table: one on each
// pair's lengths, one on repeated originals, and the lookup relies on both. The first lookup
// builds a hash index over the rows; later calls only read it. A key is the whole string, blanks
// included, so a screen text edited without its row here no longer matches and comes back
// uncorrected, with no error.
constexpr TextCorrection kCorrections[] = {
    // Chapter 1: path of light
    {"   ANGLE d'INCIDENCE  GRAND  , il y a REFLECTION TOTALE     "_cp,
     "   ANGLE d'INCIDENCE  GRAND  , il y a RÉFLEXION TOTALE      "_cp,
     "spelling: réflexion (with x), accent on the capital E"},
    {"LE TRAJET DE LA LUMIERE EST INDEPENDANT DE SON SENS"_cp,
     "LE TRAJET DE LA LUMIERE EST INDÉPENDANT DE SON SENS"_cp,
     "accent: indépendant (code page 437 has no capital È for LUMIÈRE)"},
    {" ANGLE d'INCIDENCE  PETIT , le RAYON LUMINEUX  est REFRACTE "_cp,
     " ANGLE d'INCIDENCE  PETIT , le RAYON LUMINEUX  est RÉFRACTÉ "_cp,
     "accent: réfracté"},
    {"   LA DEVIATION DEPEND DE L'INDICE DE REFRACTION DU MILIEU  "_cp,
     "   LA DÉVIATION DÉPEND DE L'INDICE DE RÉFRACTION DU MILIEU  "_cp,
     "accent: déviation, dépend, réfraction"},
    {"LA DEVIATION DE LA LUMIERE EST PLUS GRANDE POUR LE VIOLET QUE POUR LE ROUGE"_cp,
     "LA DÉVIATION DE LA LUMIERE EST PLUS GRANDE POUR LE VIOLET QUE POUR LE ROUGE"_cp,
     "accent: déviation"},
    // Young's slits
    {"La vitesse de la lumière est égale à 300.000kms/seconde. Ici ,  2 cm$/sec"_cp,
     "La vitesse de la lumière est égale à 300 000 km/s. Ici ,  2 cm/s         "_cp,
     "unit: km/s and cm/s; thousands are separated by a space"},
    // Spectrum: bands
    {" 30.000 herz à 300.000 herz"_cp,
     " 30 000 Hz à 300 000 Hz    "_cp,
     "unit: the hertz (Hz); thousands are separated by a space"},
    {" de 10.000 mètres à 1000 mètres"_cp,
     " de 10 000 mètres à 1000 mètres"_cp,
     "number: thousands are separated by a space, a point reads as a decimal point"},
    {" de 10.000 mètres à 10 mètres"_cp,
     " de 10 000 mètres à 10 mètres"_cp,
     "number: thousands are separated by a space"},
    {" Transmission à distance limitée"_cp,
     " Transmission à grande distance "_cp,
     "physics: short waves reach far, reflected by the ionosphere"},
    {"Radio MF,Police,trafic aviation,amateurs "_cp,
     "Radio OC,Police,trafic aviation,amateurs "_cp,
     "physics: FM radio (MF) broadcasts near 100 MHz, not on short waves (OC)"},
    {" ONDES CENTIMETRIQUES "_cp,
     " ONDES CENTIMÉTRIQUES "_cp,
     "accent: centimétriques"},
    {" de 30 MHz à 1.000 MHz ou 1 GigaHz"_cp,
     " de 30 MHz à 1 000 MHz ou 1 GHz   "_cp,
     "unit: the gigahertz is written GHz; thousands are separated by a space"},
    {" de 1 GigaHz à 300 GigaHz"_cp,
     " de 1 GHz à 300 GHz      "_cp,
     "unit: the gigahertz is written GHz"},
    {" Chauffage par induction"_cp,
     " Chauffage des aliments "_cp,
     "physics: microwaves heat the water of food (dielectric heating), not by induction"},
    {" de 300 GigaHz à 370.000 GigaHz"_cp,
     " de 300 GHz à 370 000 GHz      "_cp,
     "unit: GHz; thousands are separated by a space"},
    {"de 1 millimètre  à 0.81 microns (ou 0,00081 mm)"_cp,
     "de 1 millimètre  à 0,81 micron (ou 0,00081 mm) "_cp,
     "number: decimal comma; agreement: below 2 the unit stays singular"},
    {"de 370.000 à 750.000 GigaHz (ou 75 E+13 Hz)"_cp,
     "de 370 000 à 750 000 GHz (ou 75 E+13 Hz)   "_cp,
     "unit: GHz; thousands are separated by a space"},
    {" de 0,81 à 0,40  microns (ou 4000 angstroems)"_cp,
     " de 0,81 à 0,40  micron (ou 4000 angstroems) "_cp,
     "agreement: below 2 the unit stays singular (as 0,015 angstroem)"},
    {"Eclairage , photosynthèse , vue"_cp,
     "Éclairage , photosynthèse , vue"_cp,
     "accent: Éclairage"},
    {" de 75 E+13 herz  à 30 E+16 herz"_cp,
     " de 75 E+13 Hz  à 30 E+16 Hz    "_cp,
     "unit: the hertz (Hz)"},
    {" de 30 E+16 à 20 E+19 herz"_cp,
     " de 30 E+16 à 20 E+19 Hz  "_cp,
     "unit: the hertz (Hz)"},
    {" de 20 E+19 à 50 E+22 herz"_cp,
     " de 20 E+19 à 50 E+22 Hz  "_cp,
     "unit: the hertz (Hz)"},
    {" de 0,015 à 0,000045 angstroem"_cp,
     " de 0,015 à 0,000006 angstroem"_cp,
     "physics: c / 50 E+22 Hz = 6 E-16 m = 0,000006 angstroem"},
    {"Chimiotérapie , bombe atomique"_cp,
     "Radiothérapie , bombe atomique"_cp,
     "physics: gamma rays treat cancers in radiothérapie; chimiothérapie uses drugs"},
    {"> à 500.000.000.000.000.000.000.000 herz"_cp,
     "> à 500 000 000 000 000 000 000 000 Hz  "_cp,
     "unit: the hertz (Hz); thousands are separated by a space"},
    {" moins de 0,000045 angstroem"_cp,
     " moins de 0,000006 angstroem"_cp,
     "physics: the bound of the gamma rays, c / 50 E+22 Hz"},
    {" Emis par les étoiles dans le cosmos"_cp,
     " Émis par les étoiles dans le cosmos"_cp,
     "accent: Émis"},
    // Spectrum: topics
    {" PERIODE "_cp,
     " PÉRIODE "_cp,
     "accent: période"},
    {"d'une onde par la meme valeur , dans le meme sens"_cp,
     "d'une onde par la même valeur , dans le même sens"_cp,
     "accent: même"},
    {"La FREQUENCE , en Herz , est l'inverse de la PERIODE"_cp,
     "La FRÉQUENCE (en hertz) est l'inverse de la PÉRIODE "_cp,
     "spelling: hertz, a unit name is written in lower case; accents"},
    {"1 mégaherz ou MHz = 1.000.000 herz"_cp,
     "1 mégahertz ou MHz = 1 000 000 Hz "_cp,
     "spelling: mégahertz; unit: Hz; thousands are separated by a space"},
    {"1 gigaherz ou GigaHz = 1.000 MHz =1.000.000.000 herz"_cp,
     "1 gigahertz ou GHz = 1 000 MHz = 1 000 000 000 Hz   "_cp,
     "spelling: gigahertz; unit: GHz and Hz; thousands are separated by a space"},
    {"LONGUEUR d'ONDE = VITESSE de propagation  X   PERIODE"_cp,
     "LONGUEUR d'ONDE = VITESSE de propagation  X   PÉRIODE"_cp,
     "accent: période"},
    {"LONGUEUR d'ONDE = VITESSE de propagation  /  FREQUENCE"_cp,
     "LONGUEUR d'ONDE = VITESSE de propagation  /  FRÉQUENCE"_cp,
     "accent: fréquence"},
    {"La vitesse de la lumiere est 300.000 kms/seconde dans le vide"_cp,
     "La vitesse de la lumière est 300 000 km/s dans le vide       "_cp,
     "accent: lumière; unit: km/s; thousands are separated by a space"},
    {"1 micron = 1 mètre/1.000.000   1 angstroem = 1 micron/10.000"_cp,
     "1 micron = 1 mètre/1 000 000   1 angstroem = 1 micron/10 000"_cp,
     "number: thousands are separated by a space"},
    // Chapter 2
    {"Déplacez l'objet avec les flêches du clavier ou avec la souris"_cp,
     "Déplacez l'objet avec les flèches du clavier ou avec la souris"_cp,
     "accent: flèches"},
    {"Modifiez l'objet et sa place avec la souris ou avec les fleches du clavier"_cp,
     "Modifiez l'objet et sa place avec la souris ou avec les flèches du clavier"_cp,
     "accent: flèches"},
    {"Modifiez l'objet avec la souris ou avec les fleches du clavier"_cp,
     "Modifiez l'objet avec la souris ou avec les flèches du clavier"_cp,
     "accent: flèches"},
    // Chapter 3
    {"Utilisez les flêches pour tracer les rayons  vers la lentille et au delà"_cp,
     "Utilisez les flèches pour tracer les rayons  vers la lentille et au-delà"_cp,
     "accent: flèches; spelling: au-delà"},
    // Chapter 4
    {".Zoomer avec la touche +  Elargir avec la touche -"_cp,
     ".Zoomer avec la touche +  Élargir avec la touche -"_cp,
     "accent: Élargir"},
    {"Déplacer l'objet avec la souris ou avec les flêches"_cp,
     "Déplacer l'objet avec la souris ou avec les flèches"_cp,
     "accent: flèches"},
    {"avec la souris ou avec les flêches"_cp,
     "avec la souris ou avec les flèches"_cp,
     "accent: flèches"},
    {" HYPERMETROPE "_cp,
     " HYPERMÉTROPE "_cp,
     "accent: hypermétrope"},
    {"qui vous interesse"_cp,
     "qui vous intéresse"_cp,
     "accent: intéresse"},
    {"ou tapez son numero"_cp,
     "ou tapez son numéro"_cp,
     "accent: numéro"},
    {"L'ACCOMODATION se fait"_cp,
     "L'ACCOMMODATION a lieu"_cp,
     "spelling: accommodation (two m), worded to keep the length"},
    {"RETINE"_cp,
     "RÉTINE"_cp,
     "accent: rétine"},
    {"Le cristallin se contracte et devient plus convergent"_cp,
     "Le cristallin se bombe et devient plus convergent    "_cp,
     "physics: the ciliary muscle contracts, the lens bulges"},
    {"   ou avec les flêches"_cp,
     "   ou avec les flèches"_cp,
     "accent: flèches"},
    {"mettre au point avec les fleches du clavier"_cp,
     "mettre au point avec les flèches du clavier"_cp,
     "accent: flèches"},
    {"LUNETTE de GALILEE"_cp,
     "LUNETTE de GALILÉE"_cp,
     "accent: Galilée"},
    {"L'objet lointain donne une image-objet renversee"_cp,
     "L'objet lointain donne une image-objet renversée"_cp,
     "accent: renversée"},
    {"il faut modifier la distance objectif-oculaire avec les fleches du clavier"_cp,
     "il faut modifier la distance objectif-oculaire avec les flèches du clavier"_cp,
     "accent: flèches"},
};

// The length rule protects the screen layout. Services::WriteItem draws opaque cells and wraps by
// the item's size, so a replacement of equal length covers the same cells, wraps at the same place
// and leaves the cursor where the original would. At column 51 of 80 a text of 30 characters still
// fits (80 - 51 + 1 = 30), while one of 31 would move to the next row. A shorter one would leave
// old characters standing at its end.
consteval bool EveryRowKeepsItsLength() {
  for (const TextCorrection& row : kCorrections) {
    // Sizes count code page 437 bytes, one per character cell, so an accented letter weighs the
    // same as a plain one: " PERIODE " and " PÉRIODE " are both 9. Where a correction is shorter,
    // blanks make up the difference: writing Hz for herz twice in " 30.000 herz à 300.000 herz"
    // saves four characters, hence the four blanks at the end of its replacement. The second test
    // rejects a row that would change nothing.
    if (row.original.size() != row.corrected.size() || row.original == row.corrected) return false;
  }
  return true;
}
// A row that breaks the rule stops the build, so nothing is checked at run time. The message does
// not say which row failed; count the blanks in the rows just edited.
static_assert(EveryRowKeepsItsLength(), "a corrected text must differ from its original and keep its length");

// Compares each row with the whole table, itself included. The quadratic cost is paid by the
// compiler alone. Texts that differ only in blanks or in a prefix count as different originals,
// which is why several rows about the arrow keys can stand side by side.
consteval bool EachOriginalOnce() {
  for (const TextCorrection& a : kCorrections) {
    int count = 0;
    // A row always matches itself, so a unique original ends with a count of 1; a second row with
    // the same original makes it 2 and fails the check, even if both give the same replacement.
    for (const TextCorrection& b : kCorrections) count += a.original == b.original;
    if (count != 1) return false;
  }
  return true;
}
static_assert(EachOriginalOnce(), "an original text has one row");

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run and lists the rows
// in the order written above, with their notes. CorrectedText does not use the notes.
std::span<const TextCorrection> TextCorrections() { return kCorrections; }

// Returns either a view into the table, good for the whole run, or the caller's own view
// unchanged, which lives only as long as the caller's bytes. A caller that keeps the result must
// therefore keep its argument alive too. The replacement is not looked up again, so corrections do
// not chain.
std::string_view CorrectedText(std::string_view cp437) {
  // Built once, on the first call; the language makes this initialisation safe even if several
  // threads arrive together. The table is a compile-time constant, so the index cannot be built
  // before its rows exist.
  static const std::unordered_map<std::string_view, std::string_view> index = [] {
    std::unordered_map<std::string_view, std::string_view> map;
    // The map holds views of the rows and copies no text. emplace keeps the first entry for a key
    // and silently drops a later one, so without EachOriginalOnce a repeated original would leave
    // a row without effect.
    for (const TextCorrection& row : kCorrections) map.emplace(row.original, row.corrected);
    return map;
  }();
  // Hashing and comparison go by content, not by address, so a string assembled at run time
  // matches as well as a literal does.
  const auto found = index.find(cp437);
  // A miss is the normal case for a text that needs no correction, an empty one included, since
  // the table has no empty original.
  return found == index.end() ? cp437 : found->second;
}

// Any value other than Corrected gives "original", so an edition added to the enum would carry
// that name until it gets a case here. Both results are literals and stay valid for the whole run.
std::string_view TextEditionName(TextEdition edition) {
  return edition == TextEdition::Corrected ? "corrected" : "original";
}

}  // namespace lumiere
