#!/usr/bin/env python3
"""Writes the hostile-input fixtures of this folder. Run it from anywhere; it rewrites every file.

Each fixture is named for what it shows; tests/data/README.md lists them. The bytes are spelled
out here so that a reviewer can see exactly what each file holds (NUL bytes, odd trailing bytes,
lone surrogates) without a hex viewer.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BOM_UTF8 = b"\xef\xbb\xbf"
BOM_LE = b"\xff\xfe"
BOM_BE = b"\xfe\xff"


def write(name, data):
    assert len(data) < 128 * 1024, name
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def utf16(text, order):
    """UTF-16 code units of `text`, where characters U+D800..U+DFFF written as '\\udXXX' in the
    Python string stand for themselves (lone surrogates included)."""
    out = bytearray()
    for ch in text:
        cp = ord(ch)
        units = [cp] if cp < 0x10000 else [0xD800 + ((cp - 0x10000) >> 10), 0xDC00 + ((cp - 0x10000) & 0x3FF)]
        for u in units:
            out += u.to_bytes(2, "little" if order == "le" else "big")
    return bytes(out)


def main():
    write("empty.txt", b"")
    # Blanks, tabs, bare CR, CR LF and LF lines, nothing else.
    write("whitespace_only.txt", b"   \r\n\t\t\r \t \r\r\n\n\r\n \t\n    ")

    # A line of 100,000 blanks between two ordinary lines.
    write("blank_line_100000_then_segment.txt",
          b"lt47\r\n" + b" " * 100000 + b"\r\n0 0 100 0\r\n")

    # 10,000 values on a line, for a table (hrgb), a name (lgn), a segment and an arc, then a
    # plain segment.
    # Distinct values where the reader may still keep them, short ones after.
    values = b" ".join([str(k).encode() for k in range(1, 401)] + [b"7"] * 9600)
    names = b" ".join([b"n%d" % k for k in range(1, 401)] + [b"w"] * 9600)
    nines = b" ".join([b"9"] * 10000)
    write("tokens_10000_on_a_line.txt",
          b"hrgb " + values + b"\r\n" +
          b"lgn" + names + b"\r\n" +
          b"0 0 100 " + nines + b"\r\n" +
          b"ci 0 0 10 0 90 1 0 " + nines + b"\r\n" +
          b"1 2 3 4\r\n")

    # NUL bytes inside a key, inside a number, on lines of their own, inside texts (after ASCII,
    # after a double-byte character, and right after a lead byte).
    nul_sjis = (b"l\x00t47\r\n"
                b"0 0 1\x0000 0\r\n"
                b"\x00\r\n"
                b"\x00\x00\x00\r\n"
                b"ch 0 0 10 0 \"ab\x00cd\r\n"
                b"ch 0 0 10 0 \"\x90\x7d\x00\x96\xca\r\n"
                b"ch 0 0 10 0 \"\x90\x00\x7d\r\n"
                b"\x00ci 0 0 5\x00\r\n")
    write("nul_bytes_sjis.txt", nul_sjis)
    nul_text = ("l\0t47\r\n0 0 1\x0000 0\r\n\0\r\n\0\0\0\r\nch 0 0 10 0 \"ab\0cd\r\n"
                "ch 0 0 10 0 \"図\0面\r\n\0ci 0 0 5\0\r\n")
    write("nul_bytes_utf8.txt", BOM_UTF8 + nul_text.encode("utf-8"))
    write("nul_bytes_utf16le.txt", BOM_LE + utf16(nul_text, "le"))

    # UTF-16 cut short: an odd last byte inside a text (LE), after the last line end (BE).
    body = "lt47\r\n0 0 100 0\r\nch 0 0 10 0 \"ab"
    write("utf16le_truncated_odd_byte.txt", BOM_LE + utf16(body, "le") + b"c")
    write("utf16be_truncated_odd_byte.txt", BOM_BE + utf16(body + "\r\n", "be") + b"\x00")
    # A high surrogate as the file's last code unit.
    write("utf16le_high_surrogate_last.txt",
          BOM_LE + utf16("lt48\r\nci 0 0 5\r\nch 0 0 10 0 \"x\ud83d", "le"))

    # Shift-JIS lead bytes with nothing to lead: before CR LF, before LF, and as the last byte.
    write("sjis_lead_byte_before_crlf_and_at_end.txt",
          b"ch 0 0 10 0 \"\x96\x96\x88\r\n"
          b"lt49\r\n"
          b"0 0 100 5\x88\n"
          b"1 2 3 4\r\n"
          b"ch 0 0 10 0 \"\x96\x96\x88")

    # Lone and reversed surrogates in texts and names, a valid pair, and counted elements.
    write("utf16le_unpaired_surrogates.txt", BOM_LE + utf16(
        "lt47\r\n"
        "0 0 100 0\r\n"
        "ch 0 0 10 0 \"a\ud800b\r\n"
        "ch 0 0 10 0 \"\udc00\r\n"
        "ch 0 0 10 0 \"\udc00\ud800\r\n"
        "ch 0 0 10 0 \"\U0001F600\r\n"
        "BL 1 2 \ud800\r\n"
        "\ud800 0 100 0\r\n"
        "lt48\r\n"
        "ci 0 0 5\r\n", "le"))

    # Numbers at and past the ends of the double and integer ranges, in every kind of field.
    write("numbers_out_of_range.txt",
          b"hs 1e308 1e-320 -0 1e999 0x7FFFFFFF 99999999999 nan inf 1e --1 +5 1 1 1 1 1\r\n"
          b"lt0x7FFFFFFF\r\n"
          b"1e308 1e-320 -0 1e999\r\n"
          b"lt99999999999\r\n"
          b"0x7FFFFFFF 99999999999 nan inf\r\n"
          b"lt+5\r\n"
          b"ci 1e 0 --1\r\n"
          b"lc0x7FFFFFFF\r\n"
          b"pn-0\r\n"
          b"pt 1e308 -1e308 1e999 -0 99999999999\r\n")

    # Indicated points 1..99, then numbers outside 1..99 and out of the integer range.
    hp = b"".join(b"hp%d %d %d\r\n" % (k, k, -k) for k in range(1, 100))
    hp += (b"hp0 7 7\r\nhp100 7 7\r\nhp-1 7 7\r\nhp2147483647 7 7\r\nhp2147483648 7 7\r\n"
           b"hp-2147483648 7 7\r\nhp99999999999 7 7\r\nhp1e308 7 7\r\nhp$63 1e308 -1e308\r\n"
           b"hp+5ln 5.5 -0\r\n")
    hp += b"hhp99999999999\r\n0 0 1 1\r\nhhp2147483647\r\n0 0 2 2\r\nhhp-5ci\r\n0 0 3 3\r\n"
    write("indicated_points_99_and_out_of_range.txt", hp)

    # A text of 100,000 characters, then a counted segment.
    text = bytes(ord("a") + k % 26 for k in range(100000))
    write("text_100000_chars.txt", b"ch 0 0 10 0 \"" + text + b"\r\nlt47\r\n0 0 100 0\r\n")

    # Image references with 10,000 commas: after the size fields, and instead of them.
    write("image_ref_10000_commas.txt",
          b"ch 0 0 10 0 \"^@BMa.bmp,30,20" + b"," * 9998 + b"\r\n"
          b"ch 0 0 10 0 \"^@BM" + b"," * 10000 + b"\r\n")


if __name__ == "__main__":
    main()
