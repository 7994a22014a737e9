#!/usr/bin/python3
"""Prints an XLSX workbook as JSON, read with openpyxl (a reader this project did not write).

{"sheets": [{"name", "cells": [[row, column, type, value, format]], "widths": {"A": 12.0}}]}
Rows and columns count from 1; type is int, float, date, bool or str; dates in ISO form;
format is the cell's number format.
"""
import datetime
import json
import sys

import openpyxl


def cell_entry(cell):
    return typed_value(cell) + [cell.number_format]


def typed_value(cell):
    value = cell.value
    if isinstance(value, bool):
        return [cell.row, cell.column, "bool", value]
    if isinstance(value, int):
        return [cell.row, cell.column, "int", value]
    if isinstance(value, float):
        return [cell.row, cell.column, "float", value]
    if isinstance(value, datetime.time):
        # openpyxl reads a date-formatted serial below 1 as a time of day zero.
        value = datetime.datetime.combine(datetime.date(1899, 12, 30), value)
    if isinstance(value, datetime.date):
        if not isinstance(value, datetime.datetime):
            value = datetime.datetime.combine(value, datetime.time())
        return [cell.row, cell.column, "date", value.isoformat()]
    return [cell.row, cell.column, "str", str(value)]


def main(path):
    # Through a file object: the name need not end in ".xlsx".
    with open(path, "rb") as stream:
        workbook = openpyxl.load_workbook(stream)
    sheets = []
    for sheet in workbook.worksheets:
        cells = [cell_entry(c) for row in sheet.iter_rows() for c in row if c.value is not None]
        widths = {key: dim.width for key, dim in sheet.column_dimensions.items()
                  if dim.customWidth}
        sheets.append({"name": sheet.title, "cells": cells, "widths": widths})
    json.dump({"sheets": sheets}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
