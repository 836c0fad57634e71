#!/usr/bin/env python3
"""Publishes the Zorbit2 data server's whole site into a folder, from the configuration's
upstreams; meant to run every few minutes from a timer. With --nginx-site it publishes nothing
and prints nginx's configuration of the site instead, which root installs once. Exit status:
0 published (or skipped because the previous run is still going), 1 a wrong configuration,
nothing published, 2 the run could not write what it had to (a full disk); the site's files are
still all of one run."""

from __future__ import annotations

import argparse
import logging
import sys
import time
from pathlib import Path

if __package__ in (None, ""):  # run as a script: the repository's root holds the packages
    sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from publisher import config as configuration  # noqa: E402
from publisher.nginx import MAPS_FILE, site_config  # noqa: E402
from publisher.run import NothingPublished, RunningAlready, run  # noqa: E402


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--config", type=Path, required=True, help="the TOML configuration")
    parser.add_argument("--out", type=Path, required=True, help="the folder the web server serves")
    parser.add_argument("--nginx-site", action="store_true",
                        help="print nginx's configuration of the site and publish nothing")
    options = parser.parse_args(argv)
    logging.basicConfig(level=logging.INFO, format="%(levelname)s %(message)s")
    try:
        config = configuration.load(options.config)
    except configuration.ConfigError as error:
        logging.error("%s", error)
        return 1
    if options.nginx_site:
        serving = config.serving
        print(site_config(options.out.resolve(), serving.listen, serving.server_name,
                          serving.live_dir / MAPS_FILE), end="")
        return 0
    try:
        run(config, options.out, int(time.time()))
    except RunningAlready as skipped:
        logging.warning("%s Tento běh se vynechává.", skipped)
    except NothingPublished as failed:
        logging.error("%s", failed)
        return 2
    except OSError as error:
        logging.error("Běh publikování selhal: %s", error)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
