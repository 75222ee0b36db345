#!/usr/bin/env bash
# Serves the site folder and opens the page in a window of Debian's Chromium
# (as an app) or Firefox, with its accessibility on from the start, as a
# screen reader user has it: for listening to the page with Orca (the shared
# screen-reader tool takes this as its program). Ends when the window closes.
#   open_page.sh SITE [chromium|firefox]
set -euo pipefail
site=$(realpath "$1")
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
profile=$(mktemp -d)
port_file=$(mktemp)
/usr/bin/python3 "$here/../../web/site_server.py" "$site" 0 >"$port_file" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$profile" "$port_file"' EXIT
for _ in $(seq 100); do
    [ -s "$port_file" ] && break
    sleep 0.05
done
url=$(head -n1 "$port_file")
if [ "${2:-chromium}" = firefox ]; then
    # Firefox gives Orca its accessibility tree by itself. A new profile opens
    # no tabs of its own beside the page (a privacy notice, a welcome page),
    # whose loading Orca would announce too.
    cat >"$profile/user.js" <<'PREFS'
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("app.update.enabled", false);
PREFS
    /usr/bin/firefox-esr --no-remote --profile "$profile" --width 780 --height 760 "$url"
    exit
fi
/usr/bin/chromium --no-sandbox --test-type --force-renderer-accessibility --app="$url" \
    --user-data-dir="$profile" --no-first-run --disable-sync --disable-extensions \
    --disable-background-networking --disable-component-update --disable-default-apps \
    --use-angle=swiftshader --enable-unsafe-swiftshader --window-size=780,760
