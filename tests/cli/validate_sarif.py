#!/usr/bin/env python3
"""Validates SARIF logs against the SARIF 2.1.0 JSON schema (python3-jsonschema).

Usage: validate_sarif.py SCHEMA LOG...
Prints every violation and exits with 1 when a log has one, 0 when all are valid.
"""
import json
import sys

try:
    import jsonschema
except ImportError:
    sys.exit("python3-jsonschema is missing (scripts/packages.sh installs it)")


def main():
    schema_path, logs = sys.argv[1], sys.argv[2:]
    with open(schema_path, encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)
    status = 0
    for path in logs:
        with open(path, encoding="utf-8") as log_file:
            log = json.load(log_file)
        for error in validator.iter_errors(log):
            where = "/".join(str(part) for part in error.absolute_path)
            print(f"{path}: {where}: {error.message}")
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
