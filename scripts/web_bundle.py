"""Wraps the compiled rules, the page's script and a cut of the Japanese face into one HTML file.

Run with Debian's own Python (fontTools and brotli come from python3-fonttools and python3-brotli).
The face is IPAPGothic cut to the characters Kadan can show and renamed, as the IPA Font License
asks of a derived font; its licence travels inside the page.
"""

import argparse
import base64
import io
import pathlib
import re
import subprocess
import sys
import zlib

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Kadan P Gothic"
POSTSCRIPT = "KadanPGothic"

# Every string the rules can put on screen is a literal in their sources; the readouts write
# numbers, so the printable ASCII range is cut in whole.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def core_sources(root: pathlib.Path) -> list[pathlib.Path]:
    cmake = (root / "CMakeLists.txt").read_text(encoding="utf-8")
    block = re.search(r"add_library\(kadan_core STATIC(.*?)\)", cmake, re.S)
    if not block:
        sys.exit("web_bundle: no kadan_core library in CMakeLists.txt")
    names = block.group(1).split()
    sources = [root / n for n in names]
    headers = sorted({h for s in sources for h in s.parent.glob("*.h")})
    return sources + headers + [root / "src/ui/form.h"]


def shown_characters(rule_files: list[pathlib.Path], page_files: list[pathlib.Path]) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for f in rule_files:
        for literal in LITERAL.findall(f.read_text(encoding="utf-8")):
            chars.update(ch for ch in literal if ord(ch) >= 0x80)
    # The page's own texts (the end screen, the message without WebAssembly) are all shown.
    for f in page_files:
        chars.update(ch for ch in f.read_text(encoding="utf-8") if ord(ch) >= 0x80)
    # Blanks and marks the layout needs but no string spells out.
    chars.update("\u3000\u00a0")
    return "".join(sorted(chars))


def cut_face(font_path: pathlib.Path, text: str) -> bytes:
    options = subset.Options()
    options.flavor = "woff2"
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 10, 13, 14]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = TTFont(str(font_path))
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    version = font["name"].getDebugName(5) or ""
    names = font["name"]
    for rec in list(names.names):
        if rec.nameID in (1, 3, 4, 6, 16, 17):
            names.removeNames(nameID=rec.nameID)
    names.setName(FAMILY, 1, 3, 1, 0x409)
    names.setName(f"{POSTSCRIPT} {version}", 3, 3, 1, 0x409)
    names.setName(FAMILY, 4, 3, 1, 0x409)
    names.setName(POSTSCRIPT, 6, 3, 1, 0x409)
    names.setName(
        "Derived from IPAPGothic: cut to the characters the Kadan page shows and renamed; "
        "no outline is changed. Distributed under the IPA Font License v1.0, included in the page.",
        10, 3, 1, 0x409)
    out = io.BytesIO()
    # The same sources give the same file: the face keeps the original's timestamp.
    font.recalcTimestamp = False
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def ipa_licence(copyright_path: pathlib.Path) -> str:
    """The IPA Font License as Debian's copyright file carries it, unindented."""
    text = copyright_path.read_text(encoding="utf-8")
    m = re.search(r"^License: IPA-1\n((?: .*\n?)+)", text, re.M)
    if not m:
        sys.exit(f"web_bundle: no IPA-1 licence text in {copyright_path}")
    lines = [line[1:] for line in m.group(1).splitlines()]
    return "\n".join("" if line == "." else line for line in lines).strip() + "\n"


def inline_script(code: str) -> str:
    if "</script" in code.lower():
        sys.exit("web_bundle: a script holds '</script' and cannot be inlined")
    return code


def deflated(wasm: pathlib.Path) -> bytes:
    """The rules in zlib's format, as the browser's DecompressionStream("deflate") reads it.

    zopfli searches harder than zlib for the same format: some 5 % smaller, and the same bytes for
    the same input, so the file stays reproducible.
    """
    out = subprocess.run(["zopfli", "--zlib", "-c", str(wasm)], check=True, capture_output=True).stdout
    if zlib.decompress(out) != wasm.read_bytes():
        sys.exit("web_bundle: zopfli's output does not inflate to the rules")
    return out


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", type=pathlib.Path, required=True)
    ap.add_argument("--rules", type=pathlib.Path, required=True,
                    help="the rules' loader, src/ui/web/rules_loader.js minified")
    ap.add_argument("--wasm", type=pathlib.Path, required=True, help="its WebAssembly")
    ap.add_argument("--page", type=pathlib.Path, required=True,
                    help="the page's modules bundled into one script")
    ap.add_argument("--font", type=pathlib.Path, required=True)
    ap.add_argument("--licence", type=pathlib.Path, required=True)
    ap.add_argument("--out", type=pathlib.Path, required=True)
    args = ap.parse_args()

    web = args.root / "src/ui/web"
    template = (web / "kadan.html").read_text(encoding="utf-8")
    page = args.page.read_text(encoding="utf-8")
    rules = args.rules.read_text(encoding="utf-8")

    text = shown_characters(core_sources(args.root), sorted(web.glob("*.js")) + [web / "kadan.html"])
    face = cut_face(args.font, text)
    licence = ipa_licence(args.licence)
    if "-->" in licence or "<!--" in licence:
        sys.exit("web_bundle: the licence text cannot sit in an HTML comment")

    parts = {
        "<!--FONT-LICENCE-->": "<!--\nKadan P Gothic: " + licence + "-->",
        "/*RULES*/": inline_script(rules),
        "/*PAGE*/": inline_script(page),
        "FONT-WOFF2-BASE64": base64.b64encode(face).decode("ascii"),
        # The rules travel deflated, which takes them to less than half; the page inflates them
        # with the browser's own DecompressionStream.
        "RULES-WASM-BASE64": base64.b64encode(deflated(args.wasm)).decode("ascii"),
    }
    for key, value in parts.items():
        if template.count(key) != 1:
            sys.exit(f"web_bundle: the template must hold {key} exactly once")
        template = template.replace(key, value)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(template, encoding="utf-8")
    print(f"web_bundle: {args.out} {args.out.stat().st_size} bytes "
          f"(face {len(face)} bytes, {len(text)} characters)")


if __name__ == "__main__":
    main()
