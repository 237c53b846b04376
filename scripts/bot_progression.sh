#!/usr/bin/env bash
# How far the bot gets with the card progression in use: plays SECONDS game seconds (default 3
# game hours) headless for each seed and prints when the third level was reached and the stages
# it lost most. Long-running: not part of `make test`.
#
#   scripts/bot_progression.sh [BINARY] [SECONDS] [SEEDS...]
set -euo pipefail
binary=${1:-build/release/apps/lootguard/lootguard}
seconds=${2:-10800}
shift $(( $# > 2 ? 2 : $# )) || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4)
[ -x "$binary" ] || { echo "no game at $binary (build the release preset first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for seed in "${seeds[@]}"; do
    mkdir -p "$work/$seed"
    "$binary" --headless --bot --seconds "$seconds" --seed "$seed" --data-dir "$work/$seed" \
        >"$work/$seed/out.txt" 2>"$work/$seed/err.txt" &
done
wait

reached=0
for seed in "${seeds[@]}"; do
    awk -v seed="$seed" -v limit="$seconds" '
        /^level [0-9]+ stage [0-9]+ (won|lost), / {
            level = $2; stage = $4; outcome = $5; sub(",", "", outcome)
            time = $(NF - 1)
            # The third level starts with the win of the last stage of the second: the line before.
            if (level >= 3 && third == "") third = prev
            prev = time
            if (outcome == "lost") { lost[level "-" stage]++; losses++ } else wins++
            last = "level " level " stage " stage
        }
        END {
            printf "seed %s: %d stages won, %d lost, last %s; ", seed, wins, losses, last
            if (third != "") printf "third level reached by %.0f s (%.2f h)\n", third, third / 3600
            else printf "third level NOT reached in %d s\n", limit
            n = 0
            for (k in lost) keys[++n] = k
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
                if (lost[keys[j]] > lost[keys[i]]) { t = keys[i]; keys[i] = keys[j]; keys[j] = t }
            printf "  lost most:"
            for (i = 1; i <= n && i <= 3; i++) { split(keys[i], p, "-"); printf " level %s stage %s (%d)", p[1], p[2], lost[keys[i]] }
            printf "\n"
            exit (third != "" ? 0 : 1)
        }' "$work/$seed/out.txt" && reached=$((reached + 1)) || true
done
echo "$reached of ${#seeds[@]} seeds reached the third level within $seconds game seconds"
[ "$reached" -eq ${#seeds[@]} ]
