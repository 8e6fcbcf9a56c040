/*
 * Turns the command line into an Options value, decides which edition of the texts it selects, and
 * builds the help text. Parsing has two stages: one pass over the arguments stores each option and
 * checks its own value, then a series of checks refuses combinations that do not belong together,
 * which works in any argument order because nothing is compared until the pass is over. The first
 * problem found ends the parse with a single message. The language is validated during the pass,
 * and the edition is worked out from it later, on request. The help text is fixed apart from its
 * list of screens, which is generated from the screen table.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>

namespace lumiere {

// Writes into options as it goes, so after a false return they may be partly filled and only error
// is meaningful. The caller passes a fresh Options: the checks below read its defaults (empty
// strings, scale 0) as "not given".
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Fetches the argument after the current option and moves i past it, so the loop does not read
    // it as an option. It is taken as it stands, even with leading dashes: "--gif --pointer" names
    // a file "--pointer". The messages can still use arg after the step, since it is a reference
    // bound to the option's own element.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      // A second file for --gif, --record, --script or --replay would
      // leave the first unused; a second --pictures or --scale overrides.
      const bool one_file = arg == "--gif" || arg == "--record" || arg == "--script" || arg == "--replay";
      // A filled string is enough to detect the repeat, because an empty value is refused below
      // and so can never have been stored by an earlier use.
      if (one_file && !out.empty()) {
        error = "option " + arg + " is given twice";
        return false;
      }
      out = args[++i];
      if (out.empty()) {
        error = "option " + arg + " needs a value, not an empty one";
        return false;
      }
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--no-mouse") {
      options.noMouse = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--entier" || arg == "--integer-scale") {
      options.integer_scale = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--texte-corrige" || arg == "--corrected-text") {
      options.correctedText = true;
    } else if (arg == "--langue" || arg == "--language") {
      if (!value(options.language)) return false;
      // Refusing unknown codes here means that, after a successful parse, EditionOf finds an
      // edition for the language.
      if (!EditionOfLanguage(options.language)) {
        error = "option " + arg + " takes an edition: fr (français), en (English); not '" + options.language + "'";
        return false;
      }
    } else if (arg == "--describe") {
      options.describe = true;
    } else if (arg == "--force") {
      options.force = true;
    } else if (arg == "--pointer") {
      options.pointer = true;
    } else if (arg == "--record") {
      if (!value(options.record)) return false;
    } else if (arg == "--replay") {
      if (!value(options.replay)) return false;
    } else if (arg == "--gif") {
      if (!value(options.gif)) return false;
    } else if (arg == "--script") {
      if (!value(options.script)) return false;
    } else if (arg == "--pictures") {
      if (!value(options.pictures)) return false;
    } else if (arg == "--ecran" || arg == "--screen") {
      std::string name;
      if (!value(name)) return false;
      // An unknown name gives an empty optional, which is reported with the list of valid names. A
      // repeated option replaces the earlier screen.
      options.screen = ScreenOfLinkName(name);
      if (!options.screen) {
        error = "option " + arg + ": no screen is named '" + name + "'; the screens: " + LinkNamesList();
        return false;
      }
    } else if (arg == "--scale") {
      std::string text;
      if (!value(text)) return false;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.scale);
      // All three tests are needed. Text that is no number, or too large for an int, sets ec and
      // leaves scale as it was; "3x" parses as 3 but stops before the x, so end falls short; "0"
      // and "-2" parse fully and fail the range. Refusing 0 also keeps it free to mean that no
      // scale was given.
      if (ec != std::errc() || end != text.data() + text.size() || options.scale < 1 || options.scale > 16) {
        error = "option --scale takes a whole number from 1 to 16, not '" + text + "'";
        return false;
      }
    } else {
      // Options are matched as whole strings, so "--scale=3" ends up here, as does any argument
      // that is not an option or an option's value.
      error = "unknown option '" + arg + "' (see --help)";
      return false;
    }
  }
  // Help and version skip the combination checks, so "--headless --help" succeeds without a
  // script. The pass above has still read every argument, and a bad one fails even next to --help.
  if (options.help || options.version) return true;
  // Together with the next check this makes --headless and --script come as a pair: past both, a
  // script is named exactly when the run is headless.
  if (options.headless && options.script.empty()) {
    error = "option --headless needs --script FILE";
    return false;
  }
  if (!options.headless && !options.script.empty()) {
    error = "option --script works only with --headless";
    return false;
  }
  // When both options are present the message names --scale; --fullscreen is reported once that
  // one is removed.
  if (options.headless && (options.scale != 0 || options.fullscreen)) {
    error = std::string("option ") + (options.scale != 0 ? "--scale" : "--fullscreen") + " works only with the window";
    return false;
  }
  if (options.headless && options.stats) {
    error = "option --stats works only with the window";
    return false;
  }
  if (options.headless && options.integer_scale) {
    error = "option --entier works only with the window";
    return false;
  }
  if (options.headless && options.describe) {
    error = "option --describe works only with the window (a script has its describe command)";
    return false;
  }
  if (!options.headless && options.noMouse) {
    error = "option --no-mouse works only with --headless";
    return false;
  }
  if (options.headless && !options.replay.empty()) {
    error = "option --replay works only with the window (headless: --script FILE)";
    return false;
  }
  // One check covers both options, and --gif is the one named if both were given.
  if (!options.headless && (!options.gif.empty() || options.pointer)) {
    error = std::string("option ") + (options.gif.empty() ? "--pointer" : "--gif") + " works only with --headless";
    return false;
  }
  // Applies in both modes, since recording works with the window and headless.
  if (options.force && options.record.empty()) {
    error = "option --force works only with --record";
    return false;
  }
  return true;
}

// The fallback to Original serves an Options whose language did not pass through ParseOptions.
// With "fr", --texte-corrige selects Corrected; with "en" the flag changes nothing and is not an
// error.
TextEdition EditionOf(const Options& options) {
  const TextEdition edition = EditionOfLanguage(options.language).value_or(TextEdition::Original);
  // The English edition carries the corrected facts already.
  if (edition == TextEdition::Original && options.correctedText) return TextEdition::Corrected;
  return edition;
}

namespace {

// One line per screen: its link name and its French label.
std::string ScreensForLinks() {
  std::string text = "\nScreens for --ecran NAME (the page: lumiere.html#NAME):\n";
  for (const ScreenEntry& e : kScreenEntries) {
    std::string name(e.link);
    // Pads the name to 23 characters so that the labels line up, yet leaves at least one space
    // after a longer one: a name of 8 gets 15 spaces, a name of 30 gets one.
    name.resize(std::max<size_t>(name.size() + 1, 23), ' ');
    text += "  " + name + std::string(e.label) + "\n";
  }
  return text;
}

}  // namespace

// The option and command descriptions are kept by hand, so a change in ParseOptions has to be
// repeated here. The raw string ends at the first closing parenthesis directly followed by a
// double quote, so that pair must not occur inside the text.
std::string UsageText() {
  return std::string(R"(lumiere - la lumière et l'optique géométrique

Usage:
  lumiere [--scale N] [--entier] [--fullscreen] [--pictures DIR] [--stats] [--describe] [--texte-corrige]
          [--langue fr|en] [--ecran NAME] [--replay FILE] [--record FILE [--force]]
  lumiere --headless --script FILE [--pictures DIR] [--no-mouse] [--texte-corrige]
          [--langue fr|en] [--ecran NAME] [--gif FILE [--pointer]] [--record FILE [--force]]

Options:
  --scale N        open the window at N times 640 x 480 and scale by whole
                   factors only (default: the largest size that fits, at
                   most 3 times, the picture filling the window sharply)
  --entier, --integer-scale
                   scale the picture by whole factors only (every screen
                   pixel a picture pixel's colour; black bars around it)
  --fullscreen     start in full screen (Alt+Enter or F11 toggles it)
  --pictures DIR   folder of the GIF pictures (default: pictures/ beside the
                   program, then the installed share/lumiere/pictures)
  --stats          at the end, print on stderr when the first frame was shown,
                   the frames presented, the time from each key to the screen
                   and the peak memory (window only)
  --texte-corrige, --corrected-text
                   the corrected edition of the texts (spelling, accents,
                   units, facts), each text keeping its length
  --langue CODE, --language CODE
                   the course's language: fr (French, the default) or en
                   (English: texts, pictures and the page's labels; it carries
                   the corrected facts)
  --describe       print on stdout, each time it changes, a description of the
                   screen in words, for a screen reader (window only);
                   F2 repeats it whole, the arrows walk the spectrum's labels
  --ecran NAME, --screen NAME
                   start at that screen (names below), in the state the title
                   and menus would leave, without showing them; the script,
                   the recording and the GIF start at the screen
  --headless       run without a window, on a virtual clock, driven by a script
  --script FILE    the script to run (with --headless)
  --no-mouse       headless: behave as if no mouse were installed
  --record FILE    write the session as a script as it goes (keys, moves, clicks
                   and waits); replay it with --headless --script FILE
  --force          with --record: replace FILE if it exists
  --replay FILE    window: play the script in real time; the first key or
                   click hands over
  --gif FILE       headless: an animated GIF of the whole run
  --pointer        headless: the pointer in the animated GIFs (--gif, gif lines)
  --help           this text
  --version        the program's version

Script commands (one a line, UTF-8; blank lines are ignored, # after a blank
or at the start of a line begins a comment):
  key K            one key down and up: a character (key 1, key +, key é) or a name,
                   in any case: Enter Esc Tab Backspace Space Left Right Up Down
                   Home End PgUp PgDn Ins Del F1..F12 Shift (or Return, Escape,
                   ArrowLeft, PageUp... as the window and browsers name them)
  move X Y         the pointer moves to (X, Y), pixels of the current mode
  press B          button B (left, right, middle) goes down
  release B        button B goes up
  click X Y [B]    move, press, 100 ms, release (B: left); X 0..639, Y 0..479
  wait MS          MS milliseconds of program time pass
  shot FILE        the screen as a PNG, without the pointer
  text FILE        the text grid read back from the pixels (UTF-8)
  state FILE       the screen, display, pointer, time and every variable (JSON)
  describe FILE    the screen described in words, in the course's language (UTF-8)
  gif FILE         an animated GIF from here to 'gif end' (or to the end of the run)
  gif end          ends the animated GIF
)") + ScreensForLinks();
}

}  // namespace lumiere
