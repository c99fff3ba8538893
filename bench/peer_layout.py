"""What the benchmark's peers write as zquad does, apart from the values:
the dialogue's fixed texts, and how an input of everyday equations holds
each equation's entries and the line of its a."""

HEADER = ("Second degree complex equations in one variable\n"
          "===============================================\n"
          "\n"
          "Solving equations of the form az^2 + bz + c = 0,\n"
          "where z is a complex variable and a, b, c are complex coefficients.\n"
          "\n"
          "Please, enter the equation coefficients:\n")
FINAL = "ENTER ESC to terminate the program, any other key for new equation "


def equations(text, batched):
    """Each equation's three entries as typed: one equation to a line, or
    three coefficient lines and an empty line each."""
    if batched:
        return [line.split() for line in text.splitlines()]
    lines = text.split("\n")
    return [lines[k:k + 3] for k in range(0, len(lines) - 3, 4)]


def line_of_a(k, batched):
    """The input line, counted from 1, of the a of equation k, counted from 0."""
    return k + 1 if batched else 4 * k + 1
