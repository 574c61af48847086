#!/usr/bin/python3
"""The comparison for tessary-insert: docxcompose appends the master to every target.

    append_master.py MASTER TARGET_FOLDER OUT_FOLDER
"""
import os
import sys

from docx import Document
from docxcompose.composer import Composer


def main(master, targets, out):
    for name in sorted(os.listdir(targets)):
        composer = Composer(Document(os.path.join(targets, name)))
        composer.append(Document(master))
        composer.save(os.path.join(out, name))


if __name__ == '__main__':
    main(*sys.argv[1:4])
