"""Pieces of nginx's configuration language, for the files the publisher generates."""

from __future__ import annotations


def nginx_text(text: str) -> str:
    """`text` as one double-quoted word of nginx's configuration."""
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def served_as(content_type: str, cache_control: str) -> str:
    """Directives of a location whose answers all have this type and cache time, whatever the
    ending of the path."""
    return (f"types {{ }}\ndefault_type {nginx_text(content_type)};\n"
            f"add_header Cache-Control {nginx_text(cache_control)};\n")


def nginx_block(head: str, directives: str) -> str:
    """A block such as "server" or "location = /" around `directives`, one to a line."""
    body = "".join(f"    {line}\n" if line else "\n" for line in directives.splitlines())
    return f"{head} {{\n{body}}}\n"
