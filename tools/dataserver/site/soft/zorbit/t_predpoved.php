<!DOCTYPE html>
<html lang="cs"><head><meta charset="utf-8"><title>Předpověď počasí</title></head>
<body>
<h1>Předpověď počasí</h1>
<p>Ukázková předpověď počasí pro Českou republiku.</p>
<table>
<tr><th>Den</th><th>Počasí</th><th>Teploty</th></tr>
<tr><td>Dnes</td><td>Polojasno, odpoledne ojedinělé přeháňky</td><td>8 až 14 °C</td></tr>
<tr><td>Zítra</td><td>Oblačno až zataženo, místy déšť</td><td>6 až 11 °C</td></tr>
<tr><td>Pozítří</td><td>Skoro jasno, ráno místy mlhy</td><td>4 až 12 °C</td></tr>
</table>
</body></html>
