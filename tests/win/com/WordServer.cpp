/*
 * Loads the recording Word server from the test program's own folder, registers it once as
 * Word.Application for the whole program, and scripts it through environment variables. Each
 * test's SetUp points TESSARY_COM_LOG into the test's temporary folder and clears every other
 * variable; FindNothing, FindTimes, NoPlaces and FailCall then set them, and Log and Calls read
 * the logged lines back. RunningWord enters a server application object in the running object
 * table under a chosen name for as long as it lives.
 */
#include "WordServer.h"

#include <ole2.h>

#include <fstream>

#include "support/CallLog.h"

namespace tessary::test {
namespace {

using RegisterRunning = HRESULT(WINAPI*)(DWORD*);
using RegisterServer = HRESULT(WINAPI*)();

// The static lambda runs only once, so the library is loaded once and every later call returns the
// same handle, null included when the load failed.
HMODULE Server() {
    static HMODULE server = [] {
        char exe[MAX_PATH];
        const DWORD length = GetModuleFileNameA(nullptr, exe, MAX_PATH);
        std::string path(exe, length);
        path = path.substr(0, path.find_last_of('\\') + 1) + TESSARY_WORD_SERVER;
        return LoadLibraryA(path.c_str());
    }();
    return server;
}

template <typename Function>
Function Export(const char* name) {
    // The cast goes through void* to turn the FARPROC into the requested function pointer type.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(Server(), name)));
}

// Registers the server as Word.Application once for the whole test program, as regsvr32
// would.
class ServerRegistration : public ::testing::Environment {
public:
    // A gtest environment's SetUp runs once, before the first test.
    void SetUp() override {
        // One apartment for the whole program: tearing it down and setting it up again
        // between tests costs Wine seconds each time.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_NE(Server(), nullptr) << "cannot load " << TESSARY_WORD_SERVER;
        ASSERT_EQ(Export<RegisterServer>("DllRegisterServer")(), S_OK);
    }
};

// Adding the environment during static initialisation registers it before any test runs; gtest
// takes ownership of the object.
[[maybe_unused]] const auto* registration =
    ::testing::AddGlobalTestEnvironment(new ServerRegistration);

// An empty value deletes the variable, because SetEnvironmentVariableA with a null value removes
// it; "" therefore means unset, not set to empty.
void SetVariable(const char* name, const std::string& value) {
    SetEnvironmentVariableA(name, value.empty() ? nullptr : value.c_str());
}

}  // namespace

void WordServerTest::SetUp() {
    // Every test logs to its own folder, so Log never sees another test's lines.
    SetVariable("TESSARY_COM_LOG", (dir.path() / "calls.log").string());
    // The scripts are cleared here, before every test, so a failure, search or place script set by
    // one test never reaches the next.
    SetVariable("TESSARY_COM_FAIL", "");
    SetVariable("TESSARY_COM_FAIL_TEXT", "");
    SetVariable("TESSARY_COM_NAME", "");
    SetVariable("TESSARY_COM_FIND", "");
    SetVariable("TESSARY_COM_PLACES", "");
}

// Only the log path is unset here; the script variables are cleared by the next SetUp.
void WordServerTest::TearDown() { SetVariable("TESSARY_COM_LOG", ""); }

std::vector<std::string> WordServerTest::Log() const {
    // Opened in binary so a "\r" before each "\n" is kept and then stripped below; a missing file
    // reads as no lines.
    std::ifstream log(dir.path() / "calls.log", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> WordServerTest::Calls() const { return automation::WithoutGets(Log()); }

void WordServerTest::FindNothing() { SetVariable("TESSARY_COM_FIND", "nothing"); }

void WordServerTest::FindTimes(int n) { SetVariable("TESSARY_COM_FIND", std::to_string(n)); }

void WordServerTest::NoPlaces() { SetVariable("TESSARY_COM_PLACES", "none"); }

void WordServerTest::FailCall(const std::string& member, int occurrence,
                              const std::string& description) {
    // The value is member#occurrence, e.g. FailCall("SaveAs", 1, ...) sets "SaveAs#1".
    SetVariable("TESSARY_COM_FAIL", member + "#" + std::to_string(occurrence));
    SetVariable("TESSARY_COM_FAIL_TEXT", description);
}

// The name is set before the object is registered, so the instance answers that name from its
// default property; the apartment entered here is left again in the destructor.
RunningWord::RunningWord(const std::string& name) {
    SetVariable("TESSARY_COM_NAME", name);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    DWORD cookie = 0;
    registered_ = SUCCEEDED(Export<RegisterRunning>("TessaryRegisterRunning")(&cookie));
    cookie_ = cookie;
    EXPECT_TRUE(registered_) << "cannot register the running instance";
}

RunningWord::~RunningWord() {
    // Only a successful registration is revoked, with the cookie it returned; the name variable is
    // cleared last.
    if (registered_) RevokeActiveObject(cookie_, nullptr);
    CoUninitialize();
    SetVariable("TESSARY_COM_NAME", "");
}

}  // namespace tessary::test
