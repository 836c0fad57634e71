"""Definition files and the date each carries as the installer reads it (year, month and day in
one number, 0 for none): the table that holds the installer's reading and the Scoop manifest's
(scripts/definition_dates.py) to each other. Text, to be written in code page 1250 with CRLF."""

DATED_FILES = [
    ("[Main]\n1N=Plzeň-Mikulka\nD=16.12.2026\n\n[Servery]\nD=1.1.2030\n", 20261216),
    ("[Main]\nD=1.2.2027\n", 20270201),
    # The data server's files: days and months of two digits, the time when a day has two.
    ("[Main]\nD=09.03.2026\n", 20260309),
    ("[Main]\n1N=x\nD=05.01.2027-14:30\n", 20270105),
    ("[main]\nd=1.2.2027\n", 20270201),
    ("[Main]\nD = 1.2.2027\n", 20270201),
    ("  [Main]  \nD=1.2.2027\n", 20270201),
    ("[Main]\nD=1.2.2027\nD=1.2.2099\n", 20270201),
    ("[Main]\nD=1.2.2027\n[Main]\nD=1.2.2099\n", 20270201),
    ("[Main]\n1N=x\n\n[Servery]\nD=1.1.2030\n", 0),
    ("[Servery]\nD=1.1.2030\n[Main]\nD=3.4.2028\n", 20280403),
    ("[Main]\nD=32.1.2026\n", 0),
    ("[Main]\nD=0.1.2026\n", 0),
    ("[Main]\nD=1.13.2026\n", 0),
    ("[Main]\nD=1.1.0\n", 0),
    ("[Main]\nD=\n", 0),
    ("[Main]\nD=zítra\n", 0),
    ("", 0),
]
