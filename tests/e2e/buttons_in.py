#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the push buttons of a window are, as a person sees them: a picture of the window
# (binary PGM on standard input, as `import -window ID pgm:-` gives it) in, one line
# "x y width height" a button out, left to right, relative to the window.
#
# A button is found by its outline: its top and bottom edges are lines darker than the
# pixels just above and below them, of one length and one place across, further apart than a
# line of text is tall and wider than twice that. A glyph's strokes are shorter, an icon's
# frame is square, and the window's own border runs its whole width.
import sys

EDGE = 16        # how much darker than both neighbours an edge's pixel is
SHORTEST = 24    # the shortest edge of a button, in pixels
LOWEST = 14      # the lowest button, in pixels


def read_pgm(data):
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b'#':
            at = data.index(b'\n', at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b'P5' or int(fields[3]) > 255:
        sys.exit('buttons_in.py: not an 8-bit binary PGM')
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:at + 1 + width * height]
    return width, height, [pixels[y * width:(y + 1) * width] for y in range(height)]


def edges(width, height, rows):
    '''Each horizontal edge line as (y, left, right).'''
    found = []
    for y in range(1, height - 1):
        above, row, below = rows[y - 1], rows[y], rows[y + 1]
        x = 0
        while x < width:
            start = x
            while x < width and row[x] + EDGE <= above[x] and row[x] + EDGE <= below[x]:
                x += 1
            if x - start >= SHORTEST and x - start < width * 0.95:
                found.append((y, start, x - 1))
            x += 1
    return found


def buttons(found):
    result = []
    for top, left, right in found:
        # The nearest edge below of the same extent closes the button.
        for bottom, left2, right2 in found:
            height = bottom - top + 1
            if bottom <= top or abs(left2 - left) > 3 or abs(right2 - right) > 3:
                continue
            if height >= LOWEST and right - left + 1 >= 2 * height:
                result.append((left, top, right - left + 1, height))
            break
    # A button's rounded corners may leave its edge found twice: one line a button.
    result.sort()
    kept = []
    for button in result:
        if kept and abs(button[0] - kept[-1][0]) <= 3 and abs(button[1] - kept[-1][1]) <= 3:
            continue
        kept.append(button)
    return kept


def main():
    width, height, rows = read_pgm(sys.stdin.buffer.read())
    for left, top, w, h in buttons(edges(width, height, rows)):
        print(left, top, w, h)


if __name__ == '__main__':
    main()
