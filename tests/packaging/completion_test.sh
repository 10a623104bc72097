#!/bin/bash
# Checks what the bash completion of velkin-cli offers: a table of command
# lines (the cursor at the end) and the sorted words offered.
set -u
source "$1"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
mkdir sub
touch book.db bill.csv list.xlsx notes.txt "my bill.csv"

failures=0
check()
{
    local line=$1 expected=$2
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _velkin_cli 2>/dev/null
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd'|')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: '$line' offered '$got', expected '$expected'"
        failures=$((failures + 1))
    fi
}

check "velkin-cli " "backup|export|import|imports|post|restore|trash"
check "velkin-cli ex" "export"
check "velkin-cli --wait --timeout 30 p" "post"
check "velkin-cli --" "--help|--timeout|--version|--wait"
check "velkin-cli --timeout " ""
check "velkin-cli backup " "book.db|sub"
check "velkin-cli restore b" "book.db"
check "velkin-cli backup book.db " ""
check "velkin-cli export " "income|payout"
check "velkin-cli export payout --" "--from|--help|--out|--timeout|--to|--version|--wait"
check "velkin-cli export payout --from " ""
check "velkin-cli export payout --from 2026-01-01 --out " "bill.csv|list.xlsx|my bill.csv|sub"
check "velkin-cli import " "bill.csv|my bill.csv|sub"
check "velkin-cli import bill.csv --" "--help|--skip-bad|--timeout|--unassigned-item|--version|--wait"
check "velkin-cli import bill.csv --unassigned-item " ""
check "velkin-cli import bill.csv --unassigned-item 0101 --skip-bad " ""
check "velkin-cli post " ""
check "velkin-cli imports " "undo"
check "velkin-cli imports undo " ""
check "velkin-cli trash " "empty|restore"
check "velkin-cli trash restore 3 " ""
check "velkin-cli trash restore --" "--all|--help|--timeout|--version|--wait"
check "velkin-cli trash empty --" "--help|--older-than|--timeout|--version|--wait"
check "velkin-cli trash empty --older-than " ""
check "velkin-cli trash empty --older-than 30 " ""

exit $((failures > 0))
