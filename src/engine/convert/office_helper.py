# Drives one headless LibreOffice for a whole batch. Started by the program with its
# standard input and output on a socket: one JSON request a line in, one JSON reply a line
# out. argv: soffice, the private folder (the profile goes in it; the whole folder is
# removed when this helper ends), the pipe name LibreOffice listens on.
#
# The helper ends, stopping LibreOffice, when its input closes: also when the program was
# killed, so that no LibreOffice and no private folder outlive it.
import json
import os
import shutil
import signal
import subprocess
import sys
import time

signal.signal(signal.SIGINT, signal.SIG_IGN)  # Ctrl+C is the program's to handle


def reply(message):
    try:
        sys.stdout.write(json.dumps(message) + "\n")
        sys.stdout.flush()
    except (BrokenPipeError, OSError):
        pass  # the program is gone; the input's end follows


try:
    import uno
    from com.sun.star.beans import PropertyValue
except ImportError as error:
    reply({"error": "no-uno", "detail": str(error)})
    sys.exit(3)

soffice, folder, pipe = sys.argv[1], sys.argv[2], sys.argv[3]
START_SECONDS = 180  # a first start on a loaded machine builds the profile: be patient


def properties(**values):
    result = []
    for name, value in values.items():
        item = PropertyValue()
        item.Name = name
        item.Value = value
        result.append(item)
    return tuple(result)


def start_office():
    profile = uno.systemPathToFileUrl(os.path.join(folder, "profile"))
    command = [soffice, "--headless", "--invisible", "--norestore", "--nologo",
               "--nodefault", "--nolockcheck", "-env:UserInstallation=" + profile,
               "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe]
    return subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)


def connect(office):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + START_SECONDS
    while True:
        try:
            context = resolver.resolve(
                "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            return context.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.Desktop", context)
        except Exception:
            if office.poll() is not None:
                raise RuntimeError("LibreOffice ended at start (exit status %d)"
                                   % office.returncode)
            if time.monotonic() > deadline:
                raise RuntimeError("LibreOffice did not answer within %d seconds"
                                   % START_SECONDS)
            time.sleep(0.05)


def alive(office, desktop):
    if office.poll() is not None:
        return False
    try:
        desktop.getFrames()
        return True
    except Exception:
        return False


class Unreadable(Exception):
    """LibreOffice could not open the input: damaged, password-protected, not that format."""


def convert(desktop, request):
    url = uno.systemPathToFileUrl(os.path.abspath(request["input"]))
    try:
        document = desktop.loadComponentFromURL(
            url, "_blank", 0,
            properties(Hidden=True, ReadOnly=True, FilterName=request["filter"],
                       MacroExecutionMode=0, UpdateDocMode=0))
    except Exception as error:
        raise Unreadable(describe(error))
    if document is None:
        raise Unreadable("")
    try:
        for output in request["outputs"]:
            target = uno.systemPathToFileUrl(os.path.abspath(output["path"]))
            document.storeToURL(target, properties(FilterName=output["filter"], Overwrite=True))
    finally:
        document.close(True)


def describe(error):
    text = getattr(error, "Message", "") or str(error)
    return text.strip().splitlines()[0] if text.strip() else type(error).__name__


def stop(office, desktop):
    if desktop is not None:
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes down with LibreOffice
    try:
        office.wait(timeout=20)
    except subprocess.TimeoutExpired:
        pass
    try:
        os.killpg(office.pid, signal.SIGKILL)  # oosplash and soffice.bin with it
    except OSError:
        pass
    office.wait()


def serve(office, desktop):
    stopped = None
    for line in sys.stdin:
        request = json.loads(line)
        if request.get("op") == "quit":
            return
        if stopped:
            reply({"ok": False, "stopped": True, "error": stopped})
            continue
        try:
            convert(desktop, request)
            reply({"ok": True})
        except Exception as error:
            if alive(office, desktop):
                reply({"ok": False, "unreadable": isinstance(error, Unreadable),
                       "error": describe(error) if str(error) else ""})
            else:
                stopped = "LibreOffice stopped during the batch"
                reply({"ok": False, "stopped": True, "error": stopped})


def main():
    office = start_office()
    desktop = None
    try:
        try:
            desktop = connect(office)
        except Exception as error:
            reply({"error": "no-start", "detail": describe(error)})
            return
        reply({"ready": True, "pid": office.pid})
        serve(office, desktop)
    finally:
        stop(office, desktop)
        shutil.rmtree(folder, ignore_errors=True)


main()
