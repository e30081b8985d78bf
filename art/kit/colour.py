"""Colours are "#rrggbb[aa]" or three or four sRGB numbers from 0 to 1."""


def rgba(colour):
    if isinstance(colour, str):
        colour = [byte / 255 for byte in bytes.fromhex(colour.lstrip("#"))]
    return (*colour, 1.0)[:4]


def mix(first, second, amount):
    amount = min(max(amount, 0), 1)
    return tuple(a + (b - a) * amount for a, b in zip(rgba(first), rgba(second)))


def shade(colour, factor):
    """Darker below 1, lighter above."""
    *channels, alpha = rgba(colour)
    return (*(min(channel * factor, 1) for channel in channels), alpha)


def linear(colour):
    """The form in which Blender and glTF keep a colour."""
    *channels, alpha = rgba(colour)
    return (*(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels), alpha)
