// The built program driven by a script: answers piped in, plain text out.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "tests/RunProgram.h"

namespace {
const char twoStars[] =
    "* a fixture of two stars\r\n"
    "alf CMa06451-1643 -1.4  0.00\r\n"
    "alf Ori05552+0724  0.5  1.85\r\n";

std::string banner() {
    return std::string(22, ' ') + "NOCTA for the IBM/PC w/ EGA.\n\n" + std::string(8, ' ') +
           "Charts the stars, the Sun, the Moon and the planets for any date.\n" + std::string(9, ' ') +
           "Star data: Hipparcos, via the d3-celestial project (BSD licence).\n\n" + std::string(15, ' ') +
           "NOCTA plots a stereographic map of the sky\n" + std::string(13, ' ') +
           "from a human-readable star database, NOCTA.DAT\n" + std::string(19, ' ') +
           "of the region and field you select.\n\n";
}

std::string todayShown() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%2d/%2d/%4d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    return text;
}

ProgramResult runBatch(const std::string& input, const std::vector<std::string>& arguments = {"--no-sound"}) {
    ScratchFolder folder;
    folder.write("NOCTA.DAT", twoStars);
    return runProgram(NOCTA_BINARY, arguments, input, folder.path());
}
}  // namespace

TEST(BatchRun, WholeTranscriptOfTwoMaps) {
    const ProgramResult run = runBatch("y\nn\n3/5/1988\n6\n-20\n45\nx\n\nN\n\n 12.5\n12.5x\n\nq\n");
    EXPECT_EQ(run.exitCode, 0);
    // The one answer not used as typed is told on standard error, outside the transcript.
    EXPECT_EQ(run.err, "nocta: the DEC \"12.5x\" was not read and stays -20.0; the dialogue reads decimal degrees such "
                       "as -5.4\n");
    const std::string expected = banner() +
        "\n\nLoading Star Data into Memory.\n"
        "Data for 2 stars loaded.\n\n"
        "Do you want a LINE surrounding the map? (Y/n) y\n"
        "Do you want a BEEP for each star plotted? (y/N) n\n"
        "Date for planet display (MM/DD/YYYY) [" + todayShown() + "]: 3/5/1988\n"
        "Enter the RA of the field center [ 0.00] 6\n"
        "Enter the DEC of the field center [  0.0] -20\n"
        "Enter the WIDTH of the field in degrees [  90] 45\n"
        "Date for planet display (MM/DD/YYYY) [ 3/ 5/1988]: \n"
        "Enter the RA of the field center [ 6.00]  12.5\n"
        "Enter the DEC of the field center [-20.0] 12.5x\n"
        "Enter the WIDTH of the field in degrees [  45] \n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "plain output has no escape sequences";
}

TEST(BatchRun, CrLfAnswersReadAsLf) {
    const ProgramResult lf = runBatch("n\ny\n1/1/2000\n3\n4\n5\nq\n");
    const ProgramResult crlf = runBatch("n\r\ny\r\n1/1/2000\r\n3\r\n4\r\n5\r\nq\r\n");
    EXPECT_EQ(crlf.exitCode, 0);
    EXPECT_EQ(crlf.out, lf.out);
    // A CR that does not come right before the line end is part of the answer.
    const ProgramResult inner = runBatch("n\ny\n1/1/2000\n3\r3\n4\n5\nq\n");
    EXPECT_NE(inner.out.find("[ 0.00] 3\r3\n"), std::string::npos);
    EXPECT_NE(inner.out.find("[ 0.00]"), std::string::npos);
}

TEST(BatchRun, EndOfInputAtEveryPromptEndsCleanly) {
    const std::string lines[] = {"y\n", "n\n", "\n", "\n", "\n", "\n", "x\n", "n\n", "\n", "\n"};
    std::string input;
    for (const auto& line : lines) {
        const ProgramResult run = runBatch(input);
        EXPECT_EQ(run.exitCode, 0) << "after " << input.size() << " bytes";
        EXPECT_EQ(run.err, "");
        input += line;
    }
    // A last answer without a line end still counts.
    const ProgramResult unterminated = runBatch("y\nn\n\n7\n\n\nq");
    EXPECT_EQ(unterminated.exitCode, 0);
    EXPECT_NE(unterminated.out.find("Enter the RA of the field center [ 0.00] 7\n"), std::string::npos);
}

TEST(BatchRun, HostileAnswersAreEchoedAndAbsorbed) {
    const std::string huge(3 << 20, '9');
    const std::string binary("\x00\x01\x1b[31m\xff\xfe\x80", 11);
    const ProgramResult run = runBatch("y\nn\n" + binary + "\n" + huge + "\n" + binary + "\n\nq\n");
    EXPECT_EQ(run.exitCode, 0);
    // Each answer is echoed exactly as read; only its first ten characters count.
    EXPECT_NE(run.out.find("]: " + binary + "\n"), std::string::npos);
    EXPECT_NE(run.out.find("[ 0.00] " + huge + "\n"), std::string::npos);
    EXPECT_NE(run.out.find("Enter the DEC of the field center [  0.0] " + binary + "\n"), std::string::npos);
    EXPECT_NE(run.out.find("Enter the WIDTH"), std::string::npos);
    // The date and the DEC are told as not read, with their control characters written out.
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    EXPECT_NE(run.err.find("nocta: the date \"\\x00\\x01\\e[31m\\xff\\xfe\\x80\" was read as "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("\nnocta: the DEC \"\\x00\\x01\\e[31m\\xff\\xfe\\x80\" was not read and stays 0.0; "),
              std::string::npos)
        << run.err;
    // The RA answer's first ten characters, 9999999999, are a number.
    const ProgramResult shown = runBatch("y\nn\n\n" + huge + "\n\n\nn\n\n\n\n\nq\n");
    EXPECT_NE(shown.out.find("Enter the RA of the field center [9999999999.00]"), std::string::npos);
}

TEST(BatchRun, CommandLine) {
    const ProgramResult help = runProgram(NOCTA_BINARY, {"--help"}, "");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: nocta"), std::string::npos);
    EXPECT_NE(help.out.find("--display=MODE"), std::string::npos);

    const ProgramResult version = runProgram(NOCTA_BINARY, {"--version"}, "");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("nocta ", 0), 0u);

    for (const char* shortOption : {"-h", "-V"}) {
        const ProgramResult run = runProgram(NOCTA_BINARY, {shortOption}, "");
        EXPECT_EQ(run.exitCode, 0) << shortOption;
        EXPECT_EQ(run.out, std::string(shortOption) == "-h" ? help.out : version.out) << shortOption;
    }

    // Each mistake is one line that says what to do; nothing else is written.
    for (const char* bad : {"--bogus", "-x", "map", "--display=fancy", "--save-maps="}) {
        const ProgramResult run = runProgram(NOCTA_BINARY, {bad}, "y\n");
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_EQ(run.out, "") << bad;
        EXPECT_EQ(run.err.rfind("nocta: ", 0), 0u) << bad;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << bad;
    }
}
