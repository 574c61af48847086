#pragma once

// The platform half of the LibreOffice session: the helper process that drives LibreOffice
// (posix/ starts it; win/ says it cannot yet), finding soffice, the private folder.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessary::convert {

// The helper's Python text (office_helper.py).
const char* OfficeHelperScript();

// A running helper: one request a line to it, one reply a line back.
class OfficeHelper {
public:
    virtual ~OfficeHelper() = default;
    // False when the helper is gone.
    virtual bool Send(const std::string& line) = 0;
    // The next line, without its end; nothing once the helper is gone.
    virtual std::optional<std::string> Receive() = 0;
    // LibreOffice's process group, once the helper has named it: stopped with the program
    // even when the program is interrupted.
    virtual void SetOfficeGroup(long group) = 0;
    // Ends LibreOffice's whole process group at once.
    virtual void KillOffice() = 0;
    // Closes the helper's input and waits until it has stopped LibreOffice and ended.
    virtual void Finish() = 0;
};

// Starts the helper with its arguments (soffice, the private folder, the pipe name); its
// errors go to logPath. Raises Failure when it cannot be started.
std::unique_ptr<OfficeHelper> StartOfficeHelper(const std::vector<std::string>& args,
                                                const std::string& logPath);

// From now on an interrupt (Ctrl+C, SIGTERM, SIGHUP) first ends every LibreOffice this
// program started and waits until their private folders are removed.
void StopOfficesOnInterrupt();

// The full path of soffice as the PATH finds it, or nothing.
std::optional<std::string> FindOffice();

// What to install to have LibreOffice, for a message ("apt-get install ...").
std::string InstallOfficeAdvice();

// What to install when LibreOffice's Python bridge is missing.
std::string InstallBridgeAdvice();

// A new folder only this program uses, in the system's temporary folder. Raises Failure.
std::string MakePrivateFolder();

// A name for LibreOffice's listening pipe that no other batch uses.
std::string UniquePipeName();

}  // namespace tessary::convert
