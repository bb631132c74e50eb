# Sourced by the script tests: expect_case NAME STATUS WORDS GOT OUT judges
# one case, a script's exit status GOT and output OUT against the STATUS and
# the WORDS it must say, prints the verdict and sets failed=1 on a mismatch.
expect_case() {
    local name=$1 status=$2 words=$3 got=$4 out=$5
    if [ "$got" != "$status" ] || ! grep -qF -- "$words" <<<"$out"; then
        echo "FAILED: $name: status $got (expected $status), output:"
        tail -5 <<<"$out"
        failed=1
    else
        echo "ok: $name"
    fi
}
