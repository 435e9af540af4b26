#!/usr/bin/env python3
"""Writes a seed corpus for the parser fuzzer (tests/fuzz/parse_fuzz.cpp).

Seeds: every input of the html5lib tokenizer vectors in tests/data/html5lib,
the sample pages in tests/data/pages, and a few snippets below that aim at the
tree builder (unclosed and stray tags, raw-text elements, deep nesting).

    tools/make_fuzz_corpus.py OUT_DIR
    build-fuzz/tests/fuzz/parse_fuzz -max_len=65536 -jobs=1 OUT_DIR
"""
import hashlib
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

SNIPPETS = [
    "<table><tr><td>a<td>b</tr><tr><td>c</table>x",
    "<div><p><b>x</div>y</span>z",
    "<b>1<i>2<b>3</b>4</b>5</i>",
    "<td/>x<br/>y<div/>z</div>w</br></img>",
    "<TABLE><Tr><TD CLASS='A  b'>x</td></TR></table>",
    "<div><script>if (a</div>) x = \"<table>\";<!--<script></script>--></script></div>",
    "<style>td > b { x: '&amp;' }</style><xmp><i></xmp><iframe><i></iframe>",
    "<title>a &amp; <b></title><textarea><p>&lt;</textarea><noembed>x</noembed>",
    "<noframes><p></noframes><noscript><p>x</p></noscript><plaintext></plaintext><b>",
    "<template><table><tr><td>t</td></tr></table></template><ruby>k<rp>(</rp><rt>x</rt></ruby>",
    "<a href=\"?id=1&amp;dotaz=pes&notit=2&not\" id=dalsiz ID=x>I'm &notit; &not &#x159;</a>",
    "<p class=polozky>d\u011blen\u00ed: p\u00e1n</p><div class=screen><a href='?id=5'>x</a></div>",
    "&nbsp;1.&nbsp;p\u00e1d <td>&nbsp;&#160;</td>a\r\nb\rc<!-- c -->d<?pi?>e<!doctype x>f",
    "<div>" * 300 + "deep" + "</div>" * 150,
    "<a><b><c><d><e>" * 40 + "x" + "</a>" * 10,
]


def vectors_inputs():
    for path in sorted((ROOT / "tests/data/html5lib").glob("*.test")):
        data = json.loads(path.read_text(encoding="utf-8"))
        for test in data.get("tests", []):
            text = test["input"]
            if test.get("doubleEscaped"):
                text = text.encode("utf-8").decode("unicode_escape")
            yield text.encode("utf-8", "surrogatepass")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    seeds = [s.encode("utf-8") for s in SNIPPETS]
    seeds += list(vectors_inputs())
    seeds += [p.read_bytes() for p in sorted((ROOT / "tests/data/pages").glob("*.html"))]
    for seed in seeds:
        name = hashlib.sha1(seed).hexdigest()
        (out / name).write_bytes(seed)
    print(f"{len(seeds)} seeds in {out}")


if __name__ == "__main__":
    main()
