"""The version resource of a Windows program as Windows reads it: the resource directory of its
.rsrc section, then the VS_VERSIONINFO block with its fixed versions and its strings."""

from __future__ import annotations

import struct
from dataclasses import dataclass
from pathlib import Path

RT_VERSION = 16
RESOURCE_DIRECTORY_INDEX = 2
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
# Where the data directories begin in the optional header, by its magic: PE32, PE32+.
DATA_DIRECTORIES_AT = {0x10B: 96, 0x20B: 112}


@dataclass
class VersionResource:
    file_version: str  # from the fixed part, "major.minor.build.revision"
    product_version: str
    strings: dict[str, dict[str, str]]  # by string table ("040504E2"), by name
    translations: list[tuple[int, int]]  # (language, code page)


def read(program: Path) -> VersionResource:
    image = program.read_bytes()
    rsrc, rsrc_rva = resource_section(image)
    return parse_version_info(version_data(image, rsrc, rsrc_rva))


def resource_section(image: bytes) -> tuple[int, int]:
    """The file offset and the address of the resource directory."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE image")
    sections, optional_size = struct.unpack_from("<H12xH", image, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directory = optional + DATA_DIRECTORIES_AT[magic] + 8 * RESOURCE_DIRECTORY_INDEX
    rva = struct.unpack_from("<I", image, directory)[0]
    if rva == 0:
        raise ValueError("no resources")
    return file_offset(image, optional + optional_size, sections, rva), rva


def file_offset(image: bytes, table: int, sections: int, rva: int) -> int:
    for index in range(sections):
        size, address, raw_size, raw = struct.unpack_from("<4I", image, table + 40 * index + 8)
        if address <= rva < address + max(size, raw_size):
            return raw + rva - address
    raise ValueError(f"address {rva:#x} lies in no section")


def version_data(image: bytes, rsrc: int, rsrc_rva: int) -> bytes:
    """The first version resource: the first name and language under RT_VERSION."""
    entry = directory_entry(image, rsrc, 0, RT_VERSION)
    for _ in range(2):
        entry = directory_entry(image, rsrc, entry & 0x7FFFFFFF, None)
    data_rva, size = struct.unpack_from("<2I", image, rsrc + entry)
    start = rsrc + data_rva - rsrc_rva
    return image[start:start + size]


def directory_entry(image: bytes, rsrc: int, directory: int, wanted: int | None) -> int:
    """Where the entry of id `wanted` (None: the first entry) of a resource directory points."""
    named, numbered = struct.unpack_from("<2H", image, rsrc + directory + 12)
    for index in range(named + numbered):
        name, target = struct.unpack_from("<2I", image, rsrc + directory + 16 + 8 * index)
        if wanted is None or name == wanted:
            return target
    raise ValueError(f"no resource of type {wanted}")


@dataclass
class Block:
    key: str
    value: bytes
    children: list["Block"]


def aligned(offset: int) -> int:
    return (offset + 3) & ~3


def parse_block(data: bytes, start: int) -> tuple[Block, int]:
    """The block at `start` (length, value length, type, key, value, children) and where the
    next one begins. A text value's length counts UTF-16 units, a binary one's bytes."""
    length, value_length, is_text = struct.unpack_from("<3H", data, start)
    end = start + length
    key_end = start + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[start + 6:key_end].decode("utf-16-le")
    value_start = aligned(key_end + 2)
    value = data[value_start:value_start + value_length * (2 if is_text else 1)]
    children, child = [], aligned(value_start + len(value))
    while child < end:
        block, child = parse_block(data, child)
        children.append(block)
    return Block(key, value, children), aligned(end)


def text(value: bytes) -> str:
    return value.decode("utf-16-le").split("\0", 1)[0]


def dotted(most: int, least: int) -> str:
    return f"{most >> 16}.{most & 0xFFFF}.{least >> 16}.{least & 0xFFFF}"


def parse_version_info(data: bytes) -> VersionResource:
    root, _ = parse_block(data, 0)
    if root.key != "VS_VERSION_INFO":
        raise ValueError(f"not a version resource: {root.key!r}")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", root.value)
    if signature != FIXED_FILE_INFO_SIGNATURE:
        raise ValueError("the fixed file information lacks its signature")
    strings, translations = {}, []
    for info in root.children:
        if info.key == "StringFileInfo":
            strings.update({table.key: {entry.key: text(entry.value) for entry in table.children}
                            for table in info.children})
        elif info.key == "VarFileInfo":
            for var in info.children:
                translations += list(struct.iter_unpack("<2H", var.value))
    return VersionResource(dotted(file_ms, file_ls), dotted(product_ms, product_ls), strings,
                           translations)
