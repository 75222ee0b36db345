"""What the page's tests share, whatever browser drives the page: where its
controls stand, what they say of themselves, its picture as the canvas holds
it, and the desktop window's pictures it must equal.

Environment: PICTURES, the folder desktop_pictures.sh filled: desktop/ with
the desktop window's pictures at 1, 1.5, 2 and 3 device pixels per CSS pixel,
page-form/ with the page's form's own, natively, and its labels' boxes."""

import base64
import io
import os

from PIL import Image, ImageChops

PICTURES = os.environ.get("PICTURES", "")

ANGLE = "Угол вращения"
FACTOR = "Изменение масштаба в процентах"
SCALE = "Масштабирование"
CLEAR = "Перенос"
AXES_ONLY = "Нарисованы только оси, фигуры нет."
FACTORS = ("1", "0", "-1", "2", "123456789")

# The window's layout, in CSS pixels, where it fits: (x, y, width, height).
IMAGE = (16, 8, 689, 497)
TRACK_BAR = (448, 552, 150, 45)
SCALE_BUTTON = (8, 616, 121, 25)
CLEAR_BUTTON = (216, 616, 121, 25)
FACTOR_FIELD = (8, 589, 121, 21)
# The track bar's channel: its middle's height, and the thumb's centre at
# positions 0 and 10.
CHANNEL_Y = 552 + 18
THUMB_X = (448 + 7, 448 + 150 - 7)


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


def thumb_at(position):
    return THUMB_X[0] + (THUMB_X[1] - THUMB_X[0]) * position / 10, CHANNEL_Y


# The keys from Home that bring the track bar to each position, as names of
# KeyboardEvent.key: the arrows step by 5, Page Up and Page Down by 2.
def keys_to(position):
    if position == 10:
        return ["End"]
    keys = ["Home"]
    if position % 2:
        keys.append("ArrowRight")
        steps = (position - 5) // 2
    else:
        steps = position // 2
    keys += ["PageUp"] * steps if steps >= 0 else ["PageDown"] * -steps
    return keys


# Scripts that read the page, each an expression a driver evaluates.
STATE = """(() => {
    const $ = id => document.getElementById(id);
    if (!document.body || !$('error-box'))
        return {state: 'loading'};
    const box = $('error-box');
    return {
        state: document.body.dataset.state,
        position: $('TrackBar1').getAttribute('aria-valuenow'),
        label1: $('Label1').textContent,
        focused: document.activeElement ? document.activeElement.id : null,
        field: $('Edit1').value,
        // The last outcome said (the same outcome again ends in a no-break
        // space, which trim() takes away).
        announced: $('outcome').lastElementChild ? $('outcome').lastElementChild.textContent.trim() : '',
        image: $('Image1').getAttribute('aria-label'),
        description: $('Image1-description').textContent,
        box: box.open ? {title: $('error-title').textContent, message: $('error-message').textContent} : null,
    };
})()"""

CANVAS = """(() => {
    const canvas = document.getElementById('Image1');
    const box = canvas.getBoundingClientRect();
    return {data: canvas.toDataURL('image/png'), width: canvas.width, height: canvas.height,
            cssWidth: box.width, cssHeight: box.height, ratio: devicePixelRatio};
})()"""


def picture_from(canvas):
    """The canvas's pixels, in grey, from what CANVAS gave."""
    data = canvas["data"].split(",", 1)[1]
    return Image.open(io.BytesIO(base64.b64decode(data))).convert("L")


def expected(kind, ratio, position, factor):
    return Image.open(os.path.join(PICTURES, kind, f"picture-{ratio:g}-{position}-{factor}.png")).convert("L")


def read_label_boxes(path):
    """The labels' boxes in device pixels from a file desktop_pictures wrote:
    (text, left, top, right, bottom)."""
    with open(path, encoding="utf-8") as file:
        return [(text, *map(int, numbers)) for text, *numbers in (line.split() for line in file if line.strip())]


def label_boxes(ratio):
    """The labels' boxes as the page's form lays them out at the ratio."""
    return read_label_boxes(os.path.join(PICTURES, "page-form", f"labels-{ratio:g}.txt"))


def outside_labels(image, boxes):
    """The image with the labels' boxes painted white."""
    image = image.copy()
    for _, left, top, right, bottom in boxes:
        image.paste(255, (left, top, right, bottom))
    return image


# The share of the labels' pixels that may differ from the desktop's by more
# than a quarter of the grey scale: the browser renders the same font at the
# same places a little otherwise (3 to 8 % differ at 1 to 3 device pixels per
# CSS pixel), where another font, another size or a baseline a unit off make
# 12 to 24 % differ.
LABELS_DIFFER_AT_MOST = 0.10


def compare(test, actual, wanted, boxes, what):
    """Every pixel outside the labels' boxes equal, and ink in every box.
    Returns, for the boxes, how many pixels there are and how many differ
    from the wanted picture's by more than a quarter of the grey scale."""
    test.assertEqual(actual.size, wanted.size, f"{what}: the picture's size")
    difference = ImageChops.difference(outside_labels(actual, boxes), outside_labels(wanted, boxes))
    box = difference.getbbox()
    if box:
        count = actual.width * actual.height - difference.histogram()[0]
        test.fail(f"{what}: {count} pixels differ outside the labels, within {box}")
    pixels = differing = 0
    for text, left, top, right, bottom in boxes:
        mine, theirs = actual.crop((left, top, right, bottom)), wanted.crop((left, top, right, bottom))
        test.assertLess(mine.getextrema()[0], 128, f"{what}: the label {text} has no ink")
        pixels += mine.width * mine.height
        differing += sum(1 for a, b in zip(mine.getdata(), theirs.getdata()) if abs(a - b) > 64)
    return pixels, differing
