# Shared by the script tests: `check DESCRIPTION COMMAND...` runs the command
# quietly and counts the outcome; `report NAME` prints the closing line.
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
