// A whole run with the built-in document engine over real .docx files, made and read back
// by an independent library (python-docx).
#ifdef TESSARY_WITH_DOCX

#include <array>
#include <cstdio>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/docx/DocxEngine.h"
#include "form/FormFixture.h"
#include "support/TestSupport.h"

namespace tessary {
namespace {

const char* const kPython = "/usr/bin/python3";

// The master holds one marker paragraph. Each target has a page break after its first paragraph,
// so "start", "page 2" and "at the found text" land in distinguishable places.
const char* const kMakeDocuments = R"(
import sys
from docx import Document
from docx.enum.text import WD_BREAK
folder = sys.argv[1]
master = Document()
master.add_paragraph("MASTER-TEXT")
master.save(folder + "/master.docx")
for name in ("one", "two", "three"):
    target = Document()
    target.add_paragraph("Alpha " + name)
    target.add_paragraph().add_run().add_break(WD_BREAK.PAGE)
    target.add_paragraph("Beta second page")
    target.add_paragraph("The needle here")
    target.add_paragraph("Omega last")
    target.save(folder + "/in/" + name + ".docx")
)";

// Prints all paragraph texts joined by newlines, so a test can compare positions with plain string
// searches.
const char* const kReadText = R"(
import sys
from docx import Document
print("\n".join(p.text for p in Document(sys.argv[1]).paragraphs))
)";

// Returns the command's standard output, or an empty string when popen fails.
std::string Capture(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the output, which ends the loop.
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), read);
    pclose(pipe);
    return output;
}

class DocxRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.MakeDir("in");
        out = dir.MakeDir("out").string();
        std::ofstream(dir.path() / "make.py") << kMakeDocuments;
        std::ofstream(dir.path() / "read.py") << kReadText;
        // The fixtures are written by the interpreter at the path in kPython, so the test fails in
        // SetUp when it or python-docx is absent.
        int made = std::system(
            (std::string(kPython) + " " + (dir.path() / "make.py").string() + " " + dir.str())
                .c_str());
        ASSERT_EQ(made, 0) << "python-docx is needed to make the fixtures";
    }
    std::string Text(const std::string& name) {
        // The path is single-quoted for the shell that popen uses.
        return Capture(std::string(kPython) + " " + (dir.path() / "read.py").string() + " '" + out +
                       "/" + name + "'");
    }

    test::TempDir dir;
    std::string out;
};

TEST_F(DocxRunTest, EveryModeInsertsTheMasterAtItsPlace) {
    struct Case {
        int position;
        std::string answer;
        std::string before;  // the master comes after this text (or the start when empty)
        std::string after;   // and before this text
    };
    // Each case gives the text that must precede and follow the marker. Mode 3 splits "The needle
    // here" after the found word, while mode 4 puts the master before "needle". Mode 2 answers
    // page "2", so the master precedes the text of the second page.
    const std::vector<Case> cases = {
        {0, "", "", "Alpha"},
        {1, "", "Omega last", ""},
        {2, "2", "Alpha", "Beta second page"},
        {3, "needle", "The needle", " here"},
        {4, "needle", "Beta second page", "needle here"},
    };
    for (const Case& c : cases) {
        // A fresh fixture per mode, so queued answers and messages do not carry over between
        // cases.
        test::FormFixture f;
        auto factory = automation::MakeBuiltinFactory(&docx::CreateDocxApplication);
        WindowCommands commands(f.window.Ports(), *factory, "");
        f.window.form.text1 = dir.str() + "/master.docx";
        f.window.form.text2 = out + "/";
        f.window.form.comboPosition = c.position;
        for (const char* name : {"one", "two", "three"}) {
            f.window.list.Append(dir.str() + "/in/" + name + ".docx");
            // One answer per target, because the prompting modes ask again for every document.
            if (!c.answer.empty()) f.window.input.QueueAnswer(c.answer);
        }
        commands.StartInserting();
        EXPECT_THAT(f.window.messages.Texts(), ::testing::ElementsAre("Done."))
            << "mode " << c.position;
        for (const char* name : {"one", "two", "three"}) {
            std::string text = Text(std::string(name) + ".docx");
            size_t master = text.find("MASTER-TEXT");
            ASSERT_NE(master, std::string::npos) << name << " in mode " << c.position << ":\n"
                                                 << text;
            if (!c.before.empty()) {
                // The before-text must be found earlier than the marker.
                EXPECT_LT(text.find(c.before), master) << text;
            }
            if (!c.after.empty()) {
                // The search starts at the marker's offset, so the after-text must follow it.
                EXPECT_NE(text.find(c.after, master), std::string::npos) << text;
            }
            // The target's own first paragraph survives the insertion.
            EXPECT_NE(text.find(std::string("Alpha ") + name), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tessary

#endif
