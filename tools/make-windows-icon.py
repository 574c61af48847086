#!/usr/bin/python3
"""Makes src/win/tessary.ico, the Windows program's icon, from the window icon
src/ui/resources/tessary.png: the sizes the shell shows (16 to 48 pixels, and 256 for large
views). Needs python3-pil. The result is committed, so a build needs neither.

    tools/make-windows-icon.py
"""
import pathlib

from PIL import Image

root = pathlib.Path(__file__).resolve().parent.parent
image = Image.open(root / "src/ui/resources/tessary.png").convert("RGBA")
image.save(root / "src/win/tessary.ico", sizes=[(16, 16), (24, 24), (32, 32), (48, 48), (256, 256)])
