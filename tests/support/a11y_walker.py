#!/usr/bin/python3
"""Reads a program the way a screen reader does, through the AT-SPI bus.

  a11y_walker.py tree APP             one JSON object a line for every object of
                                      APP's windows: depth, role, name,
                                      description, value, text, states
  a11y_walker.py events APP OUTFILE   records APP's accessibility events, one JSON
                                      object a line, flushed at once, until ended;
                                      writes "ready" to OUTFILE.ready once listening
"""

import json
import sys

import pyatspi

# Text longer than this is cut: a screen reader speaks a line, not a book.
TEXT_LIMIT = 400


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def value_of(obj):
    try:
        return obj.queryValue().currentValue
    except NotImplementedError:
        return None


def text_of(obj):
    try:
        text = obj.queryText()
        return text.getText(0, min(text.characterCount, TEXT_LIMIT))
    except NotImplementedError:
        return None


def describe(obj):
    states = obj.getState().getStates()
    return {
        "role": obj.getRoleName(),
        "name": obj.name or "",
        "description": obj.description or "",
        "value": value_of(obj),
        "text": text_of(obj),
        "states": sorted(pyatspi.stateToString(s) for s in states),
    }


def walk(obj, depth, out):
    entry = describe(obj)
    entry["depth"] = depth
    out.write(json.dumps(entry, ensure_ascii=False) + "\n")
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def tree(app_name):
    app = find_app(app_name)
    if app is None:
        print("no application named %r on the bus" % app_name, file=sys.stderr)
        return 1
    for i in range(app.childCount):
        walk(app.getChildAtIndex(i), 0, sys.stdout)
    return 0


EVENTS = [
    "object:property-change:accessible-name",
    "object:property-change:accessible-value",
    "object:property-change:accessible-description",
    "object:text-changed",
    "object:value-changed",
    "object:state-changed:focused",
]


def events(app_name, out_path):
    out = open(out_path, "w", encoding="utf-8")

    def record(event):
        try:
            if event.host_application is None or event.host_application.name != app_name:
                return
            source = event.source
            entry = {
                "type": event.type,
                "detail": event.any_data if isinstance(event.any_data, (str, int, float)) else None,
                "role": source.getRoleName(),
                "name": source.name or "",
                "value": value_of(source),
                "text": text_of(source),
            }
        except Exception as failure:  # an object gone while we asked
            entry = {"type": event.type, "error": str(failure)}
        out.write(json.dumps(entry, ensure_ascii=False) + "\n")
        out.flush()

    pyatspi.Registry.registerEventListener(record, *EVENTS)
    with open(out_path + ".ready", "w") as ready:
        ready.write("ready\n")
    pyatspi.Registry.start()
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "tree":
        return tree(argv[2])
    if len(argv) == 4 and argv[1] == "events":
        return events(argv[2], argv[3])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
