# Shared by the packaging tests: `check DESCRIPTION COMMAND...` counts and reports.
passed=0
failed=0
check() {
    local what=$1
    shift
    if "$@" >/dev/null 2>&1; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what" >&2
    fi
}
report() {
    echo "$1: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
