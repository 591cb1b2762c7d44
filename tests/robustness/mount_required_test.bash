#!/usr/bin/env bash
# The tests that mount a small file system, run where no mount is possible
# (as in a chroot): they skip, and fail instead where the test command says
# that a mount is required, so that such a run never reads as passed.
# Arguments: the robustness test program and the process one.
set -u
robustness=$1
processes=$2
# A user namespace that may make no other and whose root lacks CAP_SYS_ADMIN:
# neither of the two ways the tests mount is open there.
without_mounts() {
    unshare --user --map-root-user sh -c \
        'echo 0 >/proc/sys/user/max_user_namespaces && exec setpriv --bounding-set -sys_admin "$@"' sh "$@"
}
if ! without_mounts true; then
    echo "não foi possível criar um espaço de nomes sem montagens (unshare --user, setpriv)" >&2
    exit 1
fi
failures=0
# program | its tests that mount
while IFS='|' read -r program filter; do
    log=$(mktemp)
    without_mounts env -u TERMALIS_TESTS_NEED_MOUNT "$program" --gtest_filter="$filter" >"$log" 2>&1
    code=$?
    skipped=$(grep -c '^\[  SKIPPED \] [A-Za-z]*\.[A-Za-z]* (' "$log")
    if [[ $code -ne 0 || $skipped -ne $(tr ':' '\n' <<<"$filter" | wc -l) ]]; then
        echo "$filter sem TERMALIS_TESTS_NEED_MOUNT: código $code, $skipped pulados"
        cat "$log"
        failures=$((failures + 1))
    fi
    without_mounts env TERMALIS_TESTS_NEED_MOUNT=1 "$program" --gtest_filter="$filter" >"$log" 2>&1
    code=$?
    failed=$(grep -c '^\[  FAILED  \] [A-Za-z]*\.[A-Za-z]* (' "$log")
    if [[ $code -eq 0 || $failed -ne $(tr ':' '\n' <<<"$filter" | wc -l) ]]; then
        echo "$filter com TERMALIS_TESTS_NEED_MOUNT=1: código $code, $failed falharam"
        cat "$log"
        failures=$((failures + 1))
    fi
    rm -f "$log"
done <<CASES
$robustness|ResultsFileFailure.AFullFileSystemRefusesTheSaveAndKeepsTheFile:ResultsFileFailure.AReadOnlyFileSystemRefusesTheSaveAndKeepsTheFile
$processes|OutputFailure.OutOntoAFullFileSystemKeepsTheFileWrittenBeforeAndLeavesNoLitter:SaveProcesses.AChartOnAFullFileSystemFailsAndKeepsTheChartWrittenBefore
CASES
((failures == 0)) || exit 1
echo "sem montagem, os testes que montam pulam, e falham onde a montagem é exigida"
