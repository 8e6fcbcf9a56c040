// The files one run reads and writes, checked before it starts: an output
// (an option's file or a script line's) must not name a file the run reads
// (the script, the replayed script, a picture) or one it writes as it goes
// (the recording, the animated picture of --gif); a file option must not
// name a folder; an option must do something.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"
#include "session/script.h"

namespace lumiere {

// The options' own files: --gif and --record name files, not folders or
// nothing. Empty when they do, else the one-line message.
std::string CheckOutputOptions(const Options& options);

// Options that would do nothing with this script (--pointer with no
// animated picture to draw it in). Empty when none.
std::string CheckUselessOptions(const Options& options, const Script& script);

// The first output that names an input of the run or a file it writes as it
// goes; `script` holds the script's output lines (--script, or null in the
// window), `pictureFolders` where the pictures are looked for. Empty when
// none, else the one-line message (with the script line when it is one).
std::string CheckOutputsAgainstInputs(const Options& options, const Script* script,
                                      const std::vector<std::string>& pictureFolders);

}  // namespace lumiere
