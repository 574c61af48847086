#!/usr/bin/python3
"""The conversion path against LibreOffice alone: a .doc master at the end of N .doc targets.

    office_bench.py TESSARY_INSERT SAMPLES_FOLDER [COUNT]

Makes the .doc files from the samples (customer_letter.docx as every target,
annual_report.docx as the master) in a temporary folder, then runs, in one go:
  - tessary-insert --jobs 1 over the targets (its own LibreOffice started for the batch);
  - LibreOffice alone doing the same insertion in one warm instance: each target loaded,
    insertDocumentFromURL of the master at its end, stored as Word 97 and closed.
Prints a Markdown table of wall time and targets per second.
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

START_SECONDS = 180  # a first start on a loaded machine builds the profile: be patient


def properties(**values):
    result = []
    for name, value in values.items():
        item = PropertyValue()
        item.Name = name
        item.Value = value
        result.append(item)
    return tuple(result)


class Office:
    """One headless LibreOffice with a private profile, driven over a pipe."""

    def __init__(self, folder):
        self.pipe = "tessary-bench-%d" % os.getpid()
        profile = uno.systemPathToFileUrl(os.path.join(folder, "profile"))
        self.process = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
             "-env:UserInstallation=" + profile,
             "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + START_SECONDS
        while True:
            try:
                context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                # A LibreOffice that ended or never answers would otherwise be waited for forever.
                if self.process.poll() is not None:
                    raise RuntimeError("LibreOffice ended at start (exit status %d)"
                                       % self.process.returncode)
                if time.monotonic() > deadline:
                    self.stop_process()
                    raise RuntimeError("LibreOffice did not answer within %d seconds"
                                       % START_SECONDS)
                time.sleep(0.05)
        self.desktop = context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context)

    def load(self, path, filter_name):
        return self.desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(path), "_blank", 0,
            properties(Hidden=True, FilterName=filter_name))

    def store(self, document, path, filter_name):
        document.storeToURL(uno.systemPathToFileUrl(path),
                            properties(FilterName=filter_name, Overwrite=True))

    def convert(self, source, source_filter, target, target_filter):
        document = self.load(source, source_filter)
        self.store(document, target, target_filter)
        document.close(True)

    def stop(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        self.process.wait()

    def stop_process(self):
        # soffice runs the real program as a child: its whole session goes.
        os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()


def insert_alone(office, master, targets, out):
    master_url = uno.systemPathToFileUrl(master)
    for name in sorted(os.listdir(targets)):
        document = office.load(os.path.join(targets, name), "MS Word 97")
        cursor = document.getText().createTextCursor()
        cursor.gotoEnd(False)
        cursor.insertDocumentFromURL(master_url, ())
        office.store(document, os.path.join(out, name), "MS Word 97")
        document.close(True)


def main(tessary_insert, samples, count=100):
    count = int(count)
    samples = os.path.abspath(samples)
    tessary_insert = os.path.abspath(tessary_insert)
    folder = tempfile.mkdtemp(prefix="tessary-office-bench-")
    office = None
    try:
        office = Office(folder)
        master = os.path.join(folder, "master.doc")
        office.convert(os.path.join(samples, "annual_report.docx"), "MS Word 2007 XML",
                       master, "MS Word 97")
        targets = os.path.join(folder, "targets")
        os.mkdir(targets)
        first = os.path.join(targets, "letter-0000.doc")
        office.convert(os.path.join(samples, "customer_letter.docx"), "MS Word 2007 XML",
                       first, "MS Word 97")
        for i in range(1, count):
            shutil.copyfile(first, os.path.join(targets, "letter-%04d.doc" % i))
        for name in ("out-tessary", "out-alone"):
            os.mkdir(os.path.join(folder, name))

        # Warm: the master and a target loaded once before the clock starts.
        office.convert(master, "MS Word 97", os.path.join(folder, "warm.doc"), "MS Word 97")
        office.convert(first, "MS Word 97", os.path.join(folder, "warm.doc"), "MS Word 97")
        start = time.monotonic()
        insert_alone(office, master, targets, os.path.join(folder, "out-alone"))
        alone = time.monotonic() - start
        office.stop()
        office = None

        summary = os.path.join(folder, "summary.json")
        start = time.monotonic()
        subprocess.run([tessary_insert, "--master", master, "--out",
                        os.path.join(folder, "out-tessary"), "--mode", "end", "--jobs", "1",
                        "--ext", "doc", "--quiet", "--json", summary, targets], check=True)
        whole = time.monotonic() - start
        batch = json.load(open(summary))["seconds"]

        print("| run (%d .doc targets, .doc master, end) | wall time | targets/s |" % count)
        print("|---|---|---|")
        print("| tessary-insert, LibreOffice start included | %.2f s | %.1f |"
              % (whole, count / whole))
        print("| tessary-insert, the batch alone (LibreOffice warm) | %.2f s | %.1f |"
              % (batch, count / batch))
        print("| LibreOffice alone, insertDocumentFromURL, warm | %.2f s | %.1f |"
              % (alone, count / alone))
        print()
        print("LibreOffice alone / tessary-insert's batch: %.2f" % (alone / batch))
    finally:
        if office is not None:
            office.stop()  # LibreOffice must not outlive a failed run
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
