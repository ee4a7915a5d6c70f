"""Writes screen texts into the four dictionaries; keys already there are left as they stand, so a
translator's edit survives running a generator again."""

import os
import re
from xml.sax.saxutils import quoteattr

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "GameMain", "Localization")
LANGS = ["en-us", "zh-cn", "zh-tw", "ko-kr"]


def add_texts(texts):
    """texts: key -> one text per language, in the order of LANGS."""
    for i, lang in enumerate(LANGS):
        path = os.path.join(ROOT, lang, "Dictionaries", "Default.xml")
        with open(path, encoding="utf-8") as f:
            xml = f.read()
        have = set(re.findall(r'Key="([^"]+)"', xml))
        lines = ["    <String Key=%s Value=%s />\n" % (quoteattr(k), quoteattr(v[i]))
                 for k, v in texts.items() if k not in have]
        if lines:
            xml = xml.replace("  </Dictionary>", "".join(lines) + "  </Dictionary>", 1)
            with open(path, "w", encoding="utf-8") as f:
                f.write(xml)
        print(lang, "+%d" % len(lines))
