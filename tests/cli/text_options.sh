#!/usr/bin/env bash
# The options that only print text answer with status 0 and the text asked for, whether or not
# a window system is there: run as `text_options.sh KADAN`, once with no display and once with
# Qt's offscreen one (a window system that is present).
set -uo pipefail
kadan=$1
failed=0

expect() {  # expect OPTION PATTERN...: status 0, stdout holds every pattern
    local option=$1 out code
    shift
    out=$("$kadan" "$option" 2>/dev/null)
    code=$?
    if ((code != 0)); then
        echo "FAIL: $option exited with $code"
        failed=1
        return
    fi
    for pattern in "$@"; do
        if ! grep -qF -- "$pattern" <<<"$out"; then
            echo "FAIL: $option does not print '$pattern'"
            failed=1
        fi
    done
}

keys=(F2 F9 F11 Esc Ctrl+Z Ctrl+Shift+Z Ctrl+Y Ctrl+C Ctrl+S Ctrl+Shift+S Ctrl+O Ctrl+E Ctrl+P)
expect --help "${keys[@]}" --help-all --version
expect -h "${keys[@]}"
expect --help-all "${keys[@]}" "--platform <name>" "--style <style>" --widgetcount
expect --version "kadan "
expect -v "kadan "

# Qt's options are not the plain help's: it lists only Kadan's own.
if "$kadan" --help | grep -qF -- --platform; then
    echo "FAIL: --help lists Qt's options"
    failed=1
fi
# Every option the help lists says what it does.
if "$kadan" --help-all | grep -E '^  -' | grep -vE '^  -[^ ].*  +[A-Z]'; then
    echo "FAIL: an option without a description (above)"
    failed=1
fi
((failed == 0)) && echo "text options answered"
exit $failed
