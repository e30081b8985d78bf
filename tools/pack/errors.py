"""The error of the packer: something wrong in the content's text. The message names the file."""


class TableError(Exception):
    """Something wrong in a table's or a level's text. The message names the file, and the row or level."""
