#!/usr/bin/env bash
# Compares the lesson screenshots of two directories made by kadan_lesson_shots, file by file,
# pixel for pixel. Prints the number of differing pixels of each file; exits 1 if any differ.
#   bash scripts/lesson-compare.sh BEFORE_DIR AFTER_DIR
set -euo pipefail
before=$1 after=$2
status=0
for f in "$before"/*.png; do
  name=$(basename "$f")
  diff=$(compare -metric AE "$f" "$after/$name" null: 2>&1 || true)
  echo "$name: $diff"
  [ "$diff" = "0" ] || status=1
done
exit $status
