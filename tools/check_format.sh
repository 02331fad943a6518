#!/usr/bin/env bash
# Checks that every tracked C/C++ source under app/ engine/ game/ sdk/ tests/ bench/ fuzz/ tools/ is
# formatted as .clang-format says.
#
#   tools/check_format.sh [--fix]
#
# Without --fix it prints each file clang-format would change and exits 1 if there is any; with
# --fix it formats those files in place. The tree is held to Debian 12's clang-format 14
# (package clang-format-14, binary clang-format-14): other versions lay some code out
# differently, so any other version is refused. CLANG_FORMAT=PATH picks another binary of
# version 14.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  *)
    echo "usage: tools/check_format.sh [--fix]" >&2
    exit 2
    ;;
esac

clang_format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$clang_format" >/dev/null; then
  echo "check_format: $clang_format not found (scripts/deps.sh installs clang-format-14)" >&2
  exit 2
fi
version=$("$clang_format" --version)
if ! [[ "$version" =~ version\ 14\. ]]; then
  echo "check_format: needs clang-format 14, $clang_format is: $version" >&2
  exit 2
fi

mapfile -d '' files < <(git ls-files -z -- app engine game sdk tests bench fuzz tools |
  grep -zE '\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inl)$' || true)
if [ ${#files[@]} -eq 0 ]; then
  echo "check_format: no tracked sources found (not a git checkout?)" >&2
  exit 2
fi

# One clang-format per file, side by side. A file that would change prints "U path"; a failure
# that is not about formatting (a bad .clang-format, a crash) prints "E path" and its message.
export clang_format
check_one() {
  local err
  if err=$("$clang_format" --dry-run --Werror "$1" 2>&1); then return 0; fi
  if [[ "$err" == *"[-Wclang-format-violations]"* ]]; then
    echo "U $1"
  else
    printf 'E %s\n%s\n' "$1" "$err"
  fi
}
export -f check_one
report=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 8 bash -c 'for f; do check_one "$f"; done' _)

if grep -q '^E ' <<<"$report"; then
  echo "check_format: clang-format failed on $(grep -c '^E ' <<<"$report") files; the first:" >&2
  awk '/^U /{next} /^E /{n++} n > 1{exit} {print}' <<<"$report" >&2
  exit 2
fi
mapfile -t bad < <(grep '^U ' <<<"$report" | cut -c3- | sort)
if [ ${#bad[@]} -eq 0 ]; then
  echo "check_format: all ${#files[@]} sources are formatted"
  exit 0
fi

if [ $fix -eq 1 ]; then
  "$clang_format" -i -- "${bad[@]}"
  printf 'formatted %s\n' "${bad[@]}"
  echo "check_format: formatted ${#bad[@]} of ${#files[@]} sources"
  exit 0
fi
printf '%s\n' "${bad[@]}"
echo "check_format: ${#bad[@]} of ${#files[@]} sources are not formatted; run tools/check_format.sh --fix" >&2
exit 1
