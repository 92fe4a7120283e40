#!/usr/bin/env python3
"""Checks a screenshot (xwd's format) of a terminal of 80x26 cells, its text
area from the window's top left, showing the dice roller.
  terminal_image_pixels.py image TOLERANCE BORDER [sixel] < dump
    the 640x350 picture as one image over the first 25 rows, from BORDER
    pixels in from the window's top left corner (xterm keeps one), each picture
    pixel at the place the window mode gives it (image pixel X shows picture
    pixel X * 640 / width, rounded down; the same down), colours within
    TOLERANCE per channel
  terminal_image_pixels.py gone < dump
    back at the menu: where the dice boxes' edges were, the blue work area
  terminal_image_pixels.py cells < dump
    half blocks: the empty lower part of the screen is one cyan, every pixel
    of it, so no image data was printed there as text
  terminal_image_pixels.py drawn < dump
    the program has drawn: the window shows more than the terminal's own
    black and the colour of its text
Prints what is wrong and exits 1, or exits 0."""
import struct
import sys

sys.path.insert(0, __import__("os").path.dirname(__file__))
from window_pixels import mask_shift  # noqa: E402

BLACK, RED, CYAN = (0, 0, 0), (0xAA, 0, 0), (0, 0xAA, 0xAA)
# Dice-roller pixels and their colours: both sides of every edge the check needs.
EXPECTED = [
    ((0, 5), BLACK), ((1, 5), RED), ((100, 10), RED), ((100, 11), CYAN),
    ((199, 70), CYAN), ((200, 70), RED), ((201, 70), CYAN), ((250, 70), RED), ((251, 70), CYAN),
    ((225, 49), CYAN), ((225, 50), RED), ((225, 51), CYAN), ((225, 89), CYAN), ((225, 90), RED),
    ((225, 91), CYAN), ((255, 70), CYAN), ((259, 70), CYAN), ((260, 70), RED), ((310, 70), RED),
    ((311, 70), CYAN), ((319, 70), CYAN), ((320, 70), RED), ((550, 70), RED), ((551, 70), CYAN),
    ((600, 300), CYAN), ((639, 340), CYAN),
]


def read_dump(dump):
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    pixels = dump[header_size + fields[19] * 12 :]
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    shifts = [mask_shift(mask) for mask in fields[14:17]]

    def colour(x, y):
        start = y * bytes_per_line + x * size
        value = int.from_bytes(pixels[start : start + size], order)
        return tuple(((value >> shift) & bits) * 255 // bits for shift, bits in shifts)

    return width, height, colour


def main():
    width, height, colour = read_dump(sys.stdin.buffer.read())
    wrong = []
    if sys.argv[1] == "image":
        tolerance, border = int(sys.argv[2]), int(sys.argv[3])
        cell_width, cell_height = (width - 2 * border) // 80, (height - 2 * border) // 26
        image_width = 80 * cell_width
        image_height = 25 * cell_height
        if len(sys.argv) > 4 and sys.argv[4] == "sixel":
            image_height -= image_height % 6
        for (x, y), expected in EXPECTED:
            # The first image pixel that shows picture pixel (x, y).
            place = (border - (-x * image_width // 640), border - (-y * image_height // 350))
            actual = colour(*place)
            if any(abs(a - e) > tolerance for a, e in zip(actual, expected)):
                wrong.append("picture %d,%d at %d,%d is #%02x%02x%02x, expected #%02x%02x%02x"
                             % ((x, y) + place + actual + expected))
    elif sys.argv[1] == "gone":
        cell_width, cell_height = width // 80, height // 26
        for x in (260, 320, 380, 440, 500, 550):
            place = (x * 80 * cell_width // 640 + 1, 90 * 25 * cell_height // 350)
            red, green, blue = colour(*place)
            if not (red < 60 and green < 60 and blue > 120):
                wrong.append("%d,%d is #%02x%02x%02x, not the menu's blue" % (place + (red, green, blue)))
    elif sys.argv[1] == "drawn":
        seen = {colour(x, y) for y in range(0, height, 7) for x in range(0, width, 7)}
        if len(seen) < 3:
            wrong.append("nothing drawn yet: %d colours" % len(seen))
    else:
        # One colour everywhere there, a cyan (the terminal may only have a near
        # one); the first column shows the picture's black leftmost pixels.
        top, bottom = height * 15 // 26 + 1, height * 24 // 26 - 1
        left = width // 80 + 2
        ground = colour(left, top)
        if not (ground[0] < 60 and ground[1] > 120 and ground[2] > 120):
            wrong.append("the ground is #%02x%02x%02x, not cyan" % ground)
        for y in range(top, bottom):
            for x in range(left, width - 2):
                if colour(x, y) != ground and len(wrong) < 3:
                    wrong.append("%d,%d is #%02x%02x%02x, not the ground" % ((x, y) + colour(x, y)))
    for line in wrong:
        print(line)
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
