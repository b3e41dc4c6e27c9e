// What a script can rely on: the exit status says whether the run did all it
// was asked, NOCTA's own messages are single lines on standard error, and a
// closed standard stream is never taken over by a file the program opens.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "fixtureCatalogues.h"
#include "platform/console/messages.h"

namespace {
const char oneMap[] = "y\nn\n3/5/1988\n5.5\n0\n40\nq\n";

// Runs nocta through the shell, for redirections that a pipe cannot give.
ProgramResult runShell(const ScratchFolder& folder, const std::string& arguments, const std::string& redirections,
                       const std::string& input = oneMap) {
    return runProgram("/bin/sh", {"-c", "exec \"$0\" " + arguments + " " + redirections, NOCTA_BINARY}, input,
                      folder.path());
}

ScratchFolder& withCatalogue(ScratchFolder& folder) {
    folder.write("NOCTA.DAT", orionCatalogue);
    return folder;
}

std::string oneMapTranscript() {
    ScratchFolder folder;
    return runShell(withCatalogue(folder), "--display=none --no-sound", "").out;
}

const std::string badDescriptor = "nocta: write error on standard output: " + std::string(std::strerror(EBADF)) + "\n";
const std::string diskFull = "nocta: write error on standard output: " + std::string(std::strerror(ENOSPC)) + "\n";
}  // namespace

TEST(ExitStatus, OutputThatCannotBeWrittenIsAFailure) {
    struct Case {
        const char* arguments;
        const char* redirections;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {"--display=none --no-sound", "", 0, ""},
        {"--display=none --no-sound", ">/dev/full", 1, diskFull},
        {"--display=none --no-sound", ">&-", 1, badDescriptor},
        {"--help", "", 0, ""},
        {"--help", ">/dev/full", 1, diskFull},
        {"--help", ">&-", 1, badDescriptor},
        {"--version", ">/dev/full", 1, diskFull},
        {"--version", ">&-", 1, badDescriptor},
        {"--bogus", ">/dev/full", 2, ""},  // the usage goes to standard error
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const ProgramResult run = runShell(withCatalogue(folder), c.arguments, c.redirections);
        const std::string what = std::string(c.arguments) + " " + c.redirections;
        EXPECT_EQ(run.exitCode, c.exitCode) << what;
        if (c.exitCode == 2) {
            EXPECT_EQ(run.err.rfind("nocta: unknown option", 0), 0u) << what;
        } else {
            EXPECT_EQ(run.err, c.err) << what;
        }
    }
}

// Each of the three standard streams closed in a batch run that saves a map:
// the map is saved, the others' text is where it belongs, and nothing the
// program opens (the catalogue, the map) is written to or read as answers.
TEST(ExitStatus, ClosedStandardStreamsInABatchRun) {
    const std::string transcript = oneMapTranscript();
    struct Case {
        const char* redirections;
        const char* saveTo;  // a folder, or a file where the folder should be
        int exitCode;
        bool wholeTranscript;  // else the dialogue ends at the first question
        bool mapSaved;
        bool errorLine;  // one line on standard error
    };
    const Case cases[] = {
        {"<&-", "maps", 0, false, false, false},
        {">&-", "maps", 1, false, true, true},
        {"2>&-", "maps", 0, true, true, false},
        {"2>&-", "taken", 1, true, false, false},  // the failure shows only in the status
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        withCatalogue(folder).write("taken", "a file");
        const std::string catalogueBefore = orionCatalogue;
        const ProgramResult run =
            runShell(folder, std::string("--display=none --no-sound --save-maps=") + c.saveTo, c.redirections);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.redirections << " " << c.saveTo;
        if (c.wholeTranscript) {
            EXPECT_EQ(run.out, transcript) << c.redirections;
        } else if (std::string(c.redirections) == "<&-") {
            EXPECT_EQ(run.out, transcript.substr(0, transcript.find("(Y/n) ") + 6)) << "input ends at once";
        } else {
            EXPECT_EQ(run.out, "") << c.redirections;
        }
        EXPECT_EQ(std::filesystem::exists(folder.file("maps/map-001.png")), c.mapSaved) << c.redirections;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.errorLine ? 1 : 0) << run.err;
        if (c.errorLine) {
            EXPECT_EQ(run.err, badDescriptor);
        }
        std::ifstream in(folder.file("NOCTA.DAT"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), catalogueBefore) << c.redirections;
    }
}

TEST(Messages, ControlCharactersAreShownEscaped) {
    struct Case {
        std::string text, shown;
    };
    const Case cases[] = {
        {"maps/map-001.png", "maps/map-001.png"},
        {"\x1b[31mRED\x1b[0m", "\\e[31mRED\\e[0m"},
        {"two\nlines\r\tand", "two\\nlines\\r\\tand"},
        {std::string("\x00\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"Sternkarte \xc3\xa9t\xc3\xa9", "Sternkarte \xc3\xa9t\xc3\xa9"},  // UTF-8 stays as it is
        {"\xe2\x98\x85 \xf0\x9f\x8c\x99 \xc2\xa0", "\xe2\x98\x85 \xf0\x9f\x8c\x99 \xc2\xa0"},  // up to four bytes; U+00A0
        // C1 controls: U+009B is CSI to a terminal that obeys them, U+0080 and U+009F the ends.
        {"A\xc2\x9b" "31mB", "A\\xc2\\x9b" "31mB"},
        {"\xc2\x80\xc2\x9f", "\\xc2\\x80\\xc2\\x9f"},
        // Bytes that are not UTF-8: a lone C1 byte, a lead without its end, an
        // overlong form, a surrogate, beyond U+10FFFF, 0xFF.
        {"B\x9b", "B\\x9b"},
        {"end \xe2\x98", "end \\xe2\\x98"},
        {"\xc3(", "\\xc3("},
        {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xff\xfe", "\\xff\\xfe"},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeControls(c.text), c.shown);

    const ProgramResult run = runProgram(NOCTA_BINARY, {"--display=\x1b[31mRED\x1b[0m"}, "");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.rfind("nocta: --display: cannot read \"\\e[31mRED\\e[0m\": not a display (try", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    // A C1 control in an option's value, in the dialogue's options as in the display's.
    for (const char* argument : {"--display=\xc2\x9b" "31m\x9b", "--center=\xc2\x9b" "31m\x9b"}) {
        const ProgramResult c1 = runProgram(NOCTA_BINARY, {"--no-sound", argument}, "");
        EXPECT_EQ(c1.exitCode, 2) << argument;
        EXPECT_NE(c1.err.find("\"\\xc2\\x9b" "31m\\x9b\""), std::string::npos) << c1.err;
        EXPECT_EQ(c1.err.find('\x9b'), std::string::npos) << c1.err;
    }
    const ProgramResult option = runProgram(NOCTA_BINARY, {"--\x07\n"}, "");
    EXPECT_EQ(option.err.rfind("nocta: unknown option '--\\x07\\n' (", 0), 0u) << option.err;
}

// Standard output on a pipe whose reader has gone, as in `nocta ... | head -1`
// after head ended: the program ends quietly, as a filter does, killed by
// SIGPIPE (which a shell shows as status 141). SIGPIPE is set to its default
// action in the child, since a test runner's ignored SIGPIPE would otherwise be
// inherited; the program ends so whatever it inherits.
TEST(ExitStatus, AReaderThatWentAwayEndsTheRunQuietlyAsSigpipeDoes) {
    for (const bool inheritedIgnored : {false, true}) {
        for (const std::vector<std::string>& arguments :
             std::vector<std::vector<std::string>>{{"--version"}, {"--display=none", "--no-sound"}}) {
            ScratchFolder folder;
            withCatalogue(folder);
            folder.write("answers", oneMap);
            int output[2];
            int error[2];
            int go[2];  // the child starts the program once the reader is gone
            ASSERT_EQ(pipe(output), 0);
            ASSERT_EQ(pipe(error), 0);
            ASSERT_EQ(pipe(go), 0);
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(go[1]);
                close(output[0]);
                char byte = 0;
                if (read(go[0], &byte, 1) != 0) _exit(127);  // the end of the pipe: the parent closed its copies
                close(go[0]);
                signal(SIGPIPE, inheritedIgnored ? SIG_IGN : SIG_DFL);
                if (chdir(folder.path().c_str()) != 0) _exit(127);
                const int answers = open("answers", O_RDONLY);
                dup2(answers, 0);
                dup2(output[1], 1);
                dup2(error[1], 2);
                for (int fd : {output[1], error[0], error[1], answers}) close(fd);
                std::vector<char*> argv{const_cast<char*>(NOCTA_BINARY)};
                for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
                argv.push_back(nullptr);
                execv(NOCTA_BINARY, argv.data());
                _exit(127);
            }
            close(output[0]);  // the reader is gone before anything is written
            close(output[1]);
            close(error[1]);
            close(go[0]);
            close(go[1]);
            std::string err;
            char chunk[512];
            for (ssize_t n; (n = read(error[0], chunk, sizeof chunk)) > 0;) err.append(chunk, static_cast<std::size_t>(n));
            close(error[0]);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            SCOPED_TRACE(arguments.front() + (inheritedIgnored ? ", SIGPIPE ignored" : ""));
            ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            EXPECT_EQ(WTERMSIG(status), SIGPIPE);
            EXPECT_EQ(err, "");
        }
    }
}
