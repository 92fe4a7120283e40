#!/usr/bin/env python3
"""Reads an X window dump (xwd's format, true colour) on standard input and
prints the colour of each pixel asked for, one "#rrggbb" a line.
Usage: xwd -id WINDOW -silent | window_pixels.py X,Y [X,Y ...]"""
import struct
import sys

HEADER_FIELDS = 25


def mask_shift(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift, mask


def main():
    dump = sys.stdin.buffer.read()
    fields = struct.unpack(">%dI" % HEADER_FIELDS, dump[: HEADER_FIELDS * 4])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    colour_count = fields[19]
    if bits_per_pixel not in (24, 32):
        sys.exit("window_pixels.py: only true-colour dumps are read, not %d bits a pixel" % bits_per_pixel)
    pixels = dump[header_size + colour_count * 12 :]
    pixel_bytes = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    for place in sys.argv[1:]:
        x, y = (int(part) for part in place.split(","))
        if not (0 <= x < width and 0 <= y < height):
            sys.exit("window_pixels.py: %d,%d lies outside the %dx%d window" % (x, y, width, height))
        start = y * bytes_per_line + x * pixel_bytes
        value = int.from_bytes(pixels[start : start + pixel_bytes], order)
        channels = []
        for mask in masks:
            shift, bits = mask_shift(mask)
            channels.append(((value >> shift) & bits) * 255 // bits)
        print("#%02x%02x%02x" % tuple(channels))


if __name__ == "__main__":
    main()
