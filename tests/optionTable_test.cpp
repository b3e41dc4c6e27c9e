// The option rows against everything that lists the options: the parser takes
// each row as the row says, --help shows each, and the manual page and the bash
// completion name every row and nothing else. A row added without its item in
// the manual page or its case in the completion fails here.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/optionTable.h"
#include "app/options.h"
#include "tests/RunProgram.h"

namespace {
struct Parsed {
    bool ok = false;
    CommandLine line;
    std::string error;
};

Parsed parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "nocta");
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    Parsed parsed;
    parsed.ok = parseCommandLine(static_cast<int>(arguments.size()), argv.data(), parsed.line, parsed.error);
    return parsed;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The names an option list shows: "--center", "--no-frame", and "-h" for a
// short form.
using OptionNames = std::set<std::string>;

OptionNames rowNames() {
    OptionNames names;
    for (const OptionRow& row : optionRows()) {
        names.insert(std::string("--") + row.name);
        if (row.offName != nullptr) names.insert(std::string("--") + row.offName);
        if (row.letter != 0) names.insert(std::string("-") + row.letter);
    }
    return names;
}

bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

// The options named in text, "\-" (the manual page's dash) read as "-": a long
// one as "--" and its name, a short one as a dash and one letter standing alone.
OptionNames namesIn(std::string text) {
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) text.erase(at, 1);
    const auto letterAt = [&](std::size_t i) {
        return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
    };
    OptionNames names;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "--") == 0 && letterAt(at + 2)) {
            std::size_t end = at + 2;
            while (end < text.size() && isNameCharacter(text[end])) ++end;
            names.insert(text.substr(at, end - at));
            at = end - 1;
        } else if (text[at] == '-' && letterAt(at + 1) && (at + 2 == text.size() || !isNameCharacter(text[at + 2])) &&
                   (at == 0 || text[at - 1] != '-')) {
            names.insert(text.substr(at, 2));
            ++at;
        }
    }
    return names;
}

// The lines of text from the one that starts with begin up to the next that
// starts with end (not included).
std::vector<std::string> section(const std::string& text, const std::string& begin, const std::string& end) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (inside && line.rfind(end, 0) == 0) break;
        if (line.rfind(begin, 0) == 0) inside = true;
        if (inside) lines.push_back(line);
    }
    return lines;
}
}  // namespace

// What a new row must say for the parser, the messages and --help to work.
TEST(OptionTable, RowsAreComplete) {
    std::set<char> letters;
    std::set<std::string> names;
    for (const OptionRow& row : optionRows()) {
        const std::string name = row.name;
        const bool plain = name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
        EXPECT_TRUE(!name.empty() && plain) << name;
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        if (row.offName != nullptr) {
            EXPECT_TRUE(names.insert(row.offName).second) << row.offName << " twice";
        }
        if (row.letter != 0) {
            EXPECT_TRUE(letters.insert(row.letter).second) << row.letter << " twice";
        }
        EXPECT_NE(row.set, nullptr) << name;
        EXPECT_STRNE(row.help, "") << name;
        EXPECT_TRUE(row.offName == nullptr || row.argument == OptionArgument::none)
            << name << ": only a switch has an off form";
        EXPECT_EQ(row.valueName != nullptr, row.argument != OptionArgument::none) << name << ": --help names a value";
        if (row.argument == OptionArgument::none) continue;
        // A value not read is shown the forms; one missing, an example.
        EXPECT_NE(row.forms, nullptr) << name;
        ASSERT_NE(row.example, nullptr) << name;
        EXPECT_EQ(std::string(row.example).rfind("--" + name + "=", 0), 0u) << name << ": " << row.example;
    }
}

// Each row as the parser takes it: a switch, its negative form and the short
// form without a value; a value after "=" or (when it is needed) as the next
// argument; the messages for a value missing, not taken or not read.
TEST(OptionTable, TheParserTakesEachRowAsItSays) {
    // The forms of the saved maps need a folder to save in, and the page's
    // options and the stars' scale a chart on a page; following the clock
    // needs the present.
    const std::string folder = "--save-maps=maps";
    const std::string page = "--save-pdf";
    auto parse = [&page](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin() + 1, {page, "--time=now"});
        return ::parse(arguments);
    };
    for (const OptionRow& row : optionRows()) {
        const std::string option = std::string("--") + row.name;
        switch (row.argument) {
        case OptionArgument::none:
            for (const char* name : {row.name, row.offName}) {
                if (name == nullptr) continue;
                const std::string spelt = std::string("--") + name;
                EXPECT_TRUE(parse({folder, spelt}).ok) << spelt << ": " << parse({folder, spelt}).error;
                EXPECT_EQ(parse({folder, spelt + "=1"}).error, spelt + " takes no value");
            }
            if (row.letter != 0) {
                EXPECT_TRUE(parse({folder, std::string("-") + row.letter}).ok) << row.letter;
            }
            break;
        case OptionArgument::required: {
            const std::string example = row.example;
            const Parsed joined = parse({folder, example});
            EXPECT_TRUE(joined.ok) << example << ": " << joined.error;
            const Parsed apart = parse({folder, option, example.substr(option.size() + 1)});
            EXPECT_TRUE(apart.ok) << example << " as two arguments: " << apart.error;
            EXPECT_EQ(parse({folder, option}).error, option + " needs a value (try " + example + ")");
            break;
        }
        case OptionArgument::optional: {
            const Parsed alone = parse({folder, option});
            EXPECT_TRUE(alone.ok) << option << ": " << alone.error;
            const Parsed joined = parse({folder, row.example});
            EXPECT_TRUE(joined.ok) << row.example << ": " << joined.error;
            EXPECT_EQ(parse({folder, option, "v"}).error,
                      "unexpected argument \"v\" (" + option + " takes its value after =, as in " + option + "=v)");
            break;
        }
        }
        if (row.argument == OptionArgument::none) continue;
        // No option takes an empty value.
        EXPECT_EQ(parse({folder, option + "="}).error.rfind(option + ": cannot read \"\": ", 0), 0u)
            << parse({folder, option + "="}).error;
        EXPECT_NE(parse({folder, option + "="}).error.find(std::string(" (try ") + row.forms + ")"), std::string::npos)
            << option;
    }
}

// --help's option column (a line that starts with blanks and a dash, up to two
// blanks in a row, which the completion reads too) names every row and nothing
// else, and every line fits a terminal of 80 columns.
TEST(OptionTable, HelpListsEveryRow) {
    OptionNames listed;
    std::istringstream help(usageText);
    for (std::string line; std::getline(help, line);) {
        EXPECT_LT(line.size(), 80u) << line;
        const std::size_t first = line.find_first_not_of(' ');
        if (first == 0 || first == std::string::npos || line[first] != '-') continue;
        const OptionNames names = namesIn(line.substr(first, line.find("  ", first) - first));
        listed.insert(names.begin(), names.end());
    }
    EXPECT_EQ(listed, rowNames());
}

// The manual page: an item of its own in OPTIONS (a .TP whose tag names it)
// and a place in the SYNOPSIS for every row, and neither names an option that
// is not a row.
TEST(OptionTable, TheManualPageListsEveryRow) {
    const std::string manual = readFile(NOCTA_SOURCE_DIR "/docs/nocta.1.in");
    ASSERT_FALSE(manual.empty());
    OptionNames items;
    bool tag = false;
    for (const std::string& line : section(manual, ".SH OPTIONS", ".SH ")) {
        if (tag) {
            const OptionNames names = namesIn(line);
            items.insert(names.begin(), names.end());
        }
        tag = line == ".TP";
    }
    EXPECT_EQ(items, rowNames()) << "the items of OPTIONS";
    OptionNames synopsis;
    for (const std::string& line : section(manual, ".SH SYNOPSIS", ".SH ")) {
        const OptionNames names = namesIn(line);
        synopsis.insert(names.begin(), names.end());
    }
    EXPECT_EQ(synopsis, rowNames()) << "the SYNOPSIS";
}

// The bash completion offers every long name and nothing else (those that need
// a value ending in '=', as bash then adds no space), and after an option that
// needs a value the next word is that value, never another option: its case
// in the script names it. The case names no option that is not a row.
TEST(OptionTable, TheCompletionOffersEveryRow) {
    const std::string scriptFile = NOCTA_SOURCE_DIR "/packaging/nocta.bash";
    const std::string script = readFile(scriptFile);
    ASSERT_FALSE(script.empty());
    OptionNames cased;
    for (const std::string& line : section(script, "    case $prev in", "    esac")) {
        const std::size_t pattern = line.find_first_not_of(' ');
        // A pattern's line: "--ra | --dec)".
        if (pattern == std::string::npos || line[pattern] != '-' || line.find(')') == std::string::npos) continue;
        const OptionNames names = namesIn(line.substr(pattern, line.find(')') - pattern));
        cased.insert(names.begin(), names.end());
    }
    const OptionNames rows = rowNames();
    for (const std::string& name : cased) EXPECT_EQ(rows.count(name), 1u) << name << " is in the completion's case";

    ASSERT_TRUE(std::filesystem::exists("/usr/share/bash-completion/bash_completion"));
    // Each line of input a command line, completed at its end as bash would;
    // the completions of each end with a line "<end>". compopt does nothing
    // outside a live completion.
    const std::string complete =
        "source /usr/share/bash-completion/bash_completion\n"
        "source \"$1\"\n"
        "compopt() { :; }\n"
        "while IFS= read -r COMP_LINE; do\n"
        "  COMP_POINT=${#COMP_LINE}\n"
        "  read -ra COMP_WORDS <<<\"$COMP_LINE\"\n"
        "  [[ $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
        "  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
        "  COMPREPLY=()\n"
        "  _nocta nocta \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
        "  printf '%s\\n' \"${COMPREPLY[@]}\" '<end>'\n"
        "done\n";
    std::string lines = "nocta --\n";
    OptionNames offered;  // as "nocta --" should offer them
    std::vector<std::string> needingValues;
    for (const OptionRow& row : optionRows()) {
        const std::string option = std::string("--") + row.name;
        offered.insert(option + (row.argument == OptionArgument::required ? "=" : ""));
        if (row.offName != nullptr) offered.insert(std::string("--") + row.offName);
        if (row.argument == OptionArgument::none) continue;
        EXPECT_EQ(cased.count(option), 1u) << option << " takes a value, and the completion's case does not name it";
        if (row.argument != OptionArgument::required) continue;
        needingValues.push_back(option);
        lines += "nocta " + option + " -\n";
    }
    // The nocta whose --help the completion reads.
    const std::string path = "PATH=" + std::filesystem::path(NOCTA_BINARY).parent_path().string() + ":/usr/bin:/bin";
    ScratchFolder folder;
    const ProgramResult run = runProgram("/bin/bash", {"--norc", "--noprofile", "-c", complete, "complete", scriptFile},
                                         lines, folder.path(), {path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<OptionNames> completions(1);
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) {
        if (line == "<end>") completions.emplace_back();
        else completions.back().insert(line);
    }
    ASSERT_EQ(completions.size(), needingValues.size() + 2) << run.out << run.err;
    EXPECT_EQ(completions[0], offered) << "nocta --";
    for (std::size_t i = 0; i < needingValues.size(); ++i) {
        std::string options;
        for (const std::string& word : completions[i + 1]) {
            if (word.rfind("--", 0) == 0) options += " " + word;
        }
        EXPECT_EQ(options, "") << "nocta " << needingValues[i] << " - offers options";
    }
}
