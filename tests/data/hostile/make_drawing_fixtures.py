#!/usr/bin/env python3
"""Writes the hostile drawing fixtures of this folder: selections whose scales, angles, radii,
texts and indicated points lie far outside the usual, read by tests/render/hostile_drawing_test.cpp
to check what is drawn, marked, counted and picked. Run it from anywhere; it rewrites these files.

Each fixture is named for what it shows; tests/data/README.md lists them.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, lines, encoding="ascii", bom=b""):
    data = bom + ("\r\n".join(lines) + "\r\n").encode(encoding)
    assert len(data) < 128 * 1024, name
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    # Layer group 0 scale 1 (lt47), 1 scale 0 (lt48), 2 scale -2 (lt49), 3 scale 1e-300 (lt50).
    write("layer_group_scales_zero_negative_tiny.txt", [
        "hs 1 0 -2 1e-300 1 1 1 1 1 1 1 1 1 1 1 1",
        "lg0", "lt47", "0 0 100 0",
        "lg1", "lt48", "300 300 400 300", "ci 300 350 10", "ci 300 350 10 0 90 1 0",
        "msg", "300 310 400 310", 'cs 300 310 100 0 "100',
        "lg2", "lt49", "100 0 200 0", "ci 100 100 20", "ci 100 100 20 0 90 1 0",
        "lg3", "lt50", "0 0 1e-299 0", "1e10 0 2e10 0", "ci 0 0 5e-300",
    ])

    write("angles_huge_and_nan_producing.txt", [
        "lt47",
        "ci 0 0 10 1e300 -1e300 1 0",
        "ci 50 0 10 -1.7e308 1.7e308 1 0",
        "ci 100 0 10 0 90 0.5 1e300",
        "ci 0 50 1e300 0 90 1e300 0",
        "ci 50 50 1e-300 -1e300 1e300 1e300 -1e300",
        "ci 100 50 1.7e308 0 1.7e308 1.7e308 0",
        "pt 0 100 1 1e300 1",
        "pt 50 100 1e300 0 1",
        "sc 0 150 10 1 1e300 1e300 1e300 0",
        "sc 50 150 1e300 1e300 0 0 1 100",
        "sc 100 150 10 1 0 1.7e308 1.7e308 -1",
        "so 150 150 10 1 -1e300 1e300 -1e300 5",
        "sg 150 100 1e300 1e-300 0 0 6.2831853 1e-300",
        "cn0 5 5 0 2",
        'ch 0 200 1e300 1e300 "huge direction',
        'ch 50 200 -1e300 -1e300 "mirrored huge direction',
        'ch 100 200 1e-300 1e-300 "tiny direction',
    ])

    # Every layer group of scale 1e-300: a segment 1e-299 long is 10 in view, everything else
    # overflows: infinite radii (inf times 0 at angle 0), a segment from -inf to inf (its middle is
    # inf minus inf), segment ends, points, solid corners, radii and text directions.
    write("tiny_scale_overflowing_figures.txt", [
        "hs" + " 1e-300" * 16, "cn0 10 10 0 2",
        "lt47", "0 0 1e-299 1e-299", "-1e10 0 1e10 0", "2e-299 2e-299 1e10 1e10",
        "ci 0 0 1e10", "ci 0 0 1e10 0 90 1 0", "ci 0 0 1e10 0 90 0.5 30",
        "msg", "-1e10 5 1e10 5", 'cs 0 0 1e-299 0 "dim',
        "pt 1e10 0", "pt 0 1e10 1 0 1",
        "sl 2e-299 0 1e-11 0 1e10 1e10",
        "sc 0 0 1e10 1 0 0 1 100", "so 0 0 1e-299 1 0 0 6.283185307179586 1e10",
        'ch 0 0 1e10 -1e10 "overflowing direction',
    ])

    # The first figures lie beyond the extents' limit of 1e8: the seed of the extents is there.
    write("extents_first_points_beyond_the_limit.txt", ["ci 5e300 5e300 10", "ci 6e300 -6e300 10"])

    # Arcs (lt51) of ratio 0 and 1e300 and radius 0 and 1e300; circles (lt52) of radius 0, 1e300
    # and -10.
    write("arcs_flatness_and_radius_extremes.txt", [
        "lt51",
        "ci 0 0 10 0 90 0 0",
        "ci 0 0 10 0 0 0 30",
        "ci 50 0 10 0 90 1e300 0",
        "ci 50 0 10 0 0 1e300 0",
        "ci 100 0 0 0 90 1 0",
        "ci 100 0 0 0 0 0.5 0",
        "ci 150 0 1e300 0 90 1 0",
        "ci 150 0 1e300 0 90 0 0",
        "lt52",
        "ci 0 50 0",
        "ci 50 50 1e300",
        "ci 100 50 -10",
    ])

    # Solids whose points all coincide, round solids of radius 0, rings whose inner semi-axis is 0,
    # above the outer one, or negative.
    write("solids_degenerate_points_and_rings.txt", [
        "lc2",
        "sl 5 5 5 5 5 5",
        "sl 5 5 5 5 5 5 5 5",
        "sl 20 5 20 5 20 5 20 5",
        "sc 40 5 0 1 0 0 3.14 0",
        "sc 40 5 0 1 0 0 0 100",
        "so 60 5 10 1 0 0 6.283185307179586 0",
        "so 60 30 10 1 0 0 6.283185307179586 20",
        "sg 300 5 10 1 0 0 6.283185307179586 0",
        "sg 90 30 10 1 0 0 6.283185307179586 20",
        "sg 90 60 10 0.5 0 0 3.14 -5",
    ])

    # Texts of 100,000 characters, 10 high and wide: at a fixed pitch running out of the view, with
    # a spacing that keeps every half-width character on the first one's cell, at the measured
    # pitch, and with inline controls between every two letters.
    letters = "".join(chr(0x41 + k % 26) for k in range(100000))
    write("text_100000_characters_running_out_of_view.txt", ["cn0 10 10 0 2", 'ch 0 0 1 0 "' + letters])
    write("text_100000_characters_stacked.txt", ["cn0 10 10 -10 2", 'ch 0 0 1 0 "' + letters])
    write("text_100000_characters_measured.txt", ["cn0 10 10 0.005 2", 'ch 0 0 1 0 "' + letters])
    controlled = "".join("A^o" + chr(0x42 + k % 24) + "^!" for k in range(16666)) + "A^oB"
    assert len(controlled) == 100000
    write("text_100000_characters_inline_controls.txt", ["cn0 10 10 0 2", 'ch 0 0 1 0 "' + controlled])

    # "^" in every position a control can take, one text every 30 units downwards.
    carets = ["^", "^^^^^", "a^b^c^", "^!^/^_^-^#^$^\\^&^%^*^u^d^o^n^b^B^c^w^", "^$^$^$1",
              "^*^!^^^!X", "^uあ^oい^wAB^n", "%%^!abc", "^\U0001F600^\U0001F600"]
    write("text_caret_at_every_position.txt",
          ["cn0 10 10 0 2"] + ['ch 0 %d 1 0 "%s' % (-30 * k, t) for k, t in enumerate(carets)],
          "utf-8", b"\xef\xbb\xbf")

    # Date notations, one text every 30 units downwards, read at the ends of the date range.
    codes = ["%J", "_J", "$Y", "%E", "$y", "%y", "=F", "$w", "%wa", "$h"]
    write("notations_date_codes.txt",
          ["cn0 10 10 0 2"] + ['ch 0 %d 1 0 "%s' % (-30 * k, c) for k, c in enumerate(codes)])

    # Image references with 10,000 commas: 40 x 30; no path and no size; the size after the
    # commas (so none); 1e300 square; -40 x -30; at x 1.7e308 and 1.7e308 wide.
    commas = "," * 10000
    write("image_references_huge_negative_and_missing_sizes.txt", [
        "lc3",
        'ch 0 0 1 0 "^@BMpic.jpg,40,30' + commas,
        'ch 100 0 1 0 "^@BM' + commas,
        'ch 200 0 1 0 "^@BMpic.jpg' + commas + "40,30",
        'ch 0 -100 1 0 "^@BMpic.jpg,1e300,1e300' + commas,
        'ch 100 -100 1 0 "^@BMpic.jpg,-40,-30' + commas,
        'ch 1.7e308 -100 1 0 "^@BMpic.jpg,1.7e308,40' + commas,
    ])

    # The grid origin is indicated point 1 when the file gives two or more: 99 of them with point 1
    # at (1e20, 1e20), and numbers outside 1..99 that are ignored.
    write("grid_origin_1e20_from_99_indicated_points.txt",
          ["hp1 1e20 1e20"] + ["hp%d %d %d" % (k, k, -k) for k in range(2, 100)]
          + ["hp100 5 5", "hp4294967297 7 7", "hp0 9 9", "-100 -100 100 100"])
    write("grid_origin_1e300.txt", ["hp1 1e300 -1e300", "hp2 0 0", "-100 -100 100 100"])
    # The current layer group has scale -2: the grid keeps the spacing of the settings.
    write("grid_layer_group_scale_negative.txt",
          ["hs -2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "lg0", "hp1 0 0", "hp2 10 10", "-200 -200 200 200"])


if __name__ == "__main__":
    main()
