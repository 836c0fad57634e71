# What a release is made with, in one place. Each value can be given on the build's command
# line (-DNAME=value); scripts/release.sh makes a release from them. The addresses default to
# loopback, for the tests and the demo: a release for everyone (scripts/release.sh --public)
# refuses them until each names a public https address.

# The programs' versions: compiled in, written into their version resources, the installer's
# and the names of the release files.
set(ZORBIT_MONITOR_VERSION 1.0.1.0)
set(ZORBIT_DOWNLOADER_VERSION 1.1.1.0)
# Built only for the system tests, which publish them as updates of the two above, and then
# as updates of those.
set(ZORBIT_NEXT_MONITOR_VERSION 1.0.2.0)
set(ZORBIT_NEXT_DOWNLOADER_VERSION 1.1.2.0)
set(ZORBIT_LATER_MONITOR_VERSION 1.0.3.0)
set(ZORBIT_LATER_DOWNLOADER_VERSION 1.1.3.0)

# The largest each program may be, in bytes; a release over either is refused. A data server
# that leaves a size out of its version record makes the monitor wait for a new program of
# 500000 bytes, a new downloader of 300000, so the programs keep clear of those.
set(ZORBIT_MONITOR_SIZE_LIMIT 450000)
set(ZORBIT_DOWNLOADER_SIZE_LIMIT 270000)

# The data servers of the shipped definition file, in its order; a first start uses the
# first. Each is a web address ending in a slash, since a request is the server followed by
# a relative path. The default is the sample data server on loopback (tools/dataserver), so
# that the tests and the demo need no network.
set(ZORBIT_DATA_SERVERS "http://127.0.0.1:8765/;http://127.0.0.1:9/" CACHE STRING
    "Data servers of the shipped definition file; the first is a first start's")
# Where the maker's pages live: the portal, the author's page, the forecast provider's site.
set(ZORBIT_MAKER_SITE "http://127.0.0.1:8765/" CACHE STRING
    "Web address of the maker's pages, ending in a slash")

# Who publishes the programs: their version resources, the installer and the user's list of
# installed programs name them.
set(ZORBIT_PUBLISHER "Tým Zorbit")
set(ZORBIT_COPYRIGHT "© 2026 Tým Zorbit")
# The programs' licence as the package managers name it: they are free to use and to pass on
# unchanged (the data servers' soft/zorbit/licence.html gives the terms); the repository holds
# no licence file of its own.
set(ZORBIT_LICENSE "Freeware")

# Where a release's installer and zip are published for download, a web address ending in a
# slash: the winget and Scoop manifests of the release point there.
set(ZORBIT_DOWNLOAD_BASE "http://127.0.0.1:8765/soubory/" CACHE STRING
    "Web address the release files are downloaded from, ending in a slash")

# The RFC 3161 time-stamping service whose time stamp a signed release carries, so that its
# signatures stay valid after the code-signing certificate expires (scripts/code_signing.py);
# empty: no time stamp.
set(ZORBIT_TIMESTAMP_SERVER "" CACHE STRING
    "Web address of the time-stamping service of the release's code signatures; empty: none")

# The public key that downloaded programs must be signed with, built into both programs. A
# release names it (scripts/release.sh derives it from the release's signing key);
# scripts/build.sh otherwise builds a test pair in.
set(ZORBIT_UPDATE_PUBLIC_KEY "" CACHE FILEPATH
    "PEM file of the P-256 public key that downloaded programs must be signed with")
