#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/seeds/<target>/,
from the demo catalogue site's pages and the test fixtures, in each
target's input layout (see the comment at the top of its _fuzz.cpp).

    fuzz/make_seeds.py [--store-tool build/tools/lumo-demo-store]

The enciphered store seed needs the store tool of a build; without
--store-tool the existing one is kept. Seeds are small on purpose: a list
page of a few items, detail pages without their filler script.
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEEDS = os.path.join(TOP, 'fuzz', 'seeds')
sys.path.insert(0, os.path.join(TOP, 'demo', 'catalogue_site'))

import catalogue_data as data  # noqa: E402
import markup  # noqa: E402

HOST = '127.0.0.1:8000'  # the host the search target reads results for
SEP = b'\x1e'
STORE_PASSWORD = '$^+^+908xyQ'


def gbk(text):
    return text.encode('gbk')


def fixture(name):
    with open(os.path.join(TOP, 'tests', 'fixtures', 'share', name),
              'rb') as f:
        return f.read()


def write(target, name, data_bytes):
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data_bytes)


def parts(*items):
    return SEP.join(items)


# Pages of the demo site ----------------------------------------------------

def short_list_page(category, ordering):
    """The last page of a category's list: only a few items."""
    kind = {'dianshi': 'tv', 'dianying': 'm', 'zongyi': 'va',
            'dongman': 'ct'}[category]
    count = len(data.titles_of(kind))
    last = (count + data.PAGE_SIZE - 1) // data.PAGE_SIZE
    return gbk(markup.list_page(category, ordering, last, HOST))


def detail_page(title):
    page = markup.detail_page(title, HOST)
    # Without the filler that puts the kind script at byte 36000.
    page = re.sub(r'<script type="text/javascript">\r\nvar __RECOMMEND__'
                  r'.*?</script>\r\n', '', page, flags=re.S)
    return gbk(page)


def search_page(keyword, titles):
    return gbk(markup.search_page(keyword, titles, HOST))


def first_of(kind):
    return data.titles_of(kind)[0]


# Targets -------------------------------------------------------------------

def list_page():
    write('list_page', 'tv_hot', short_list_page('dianshi', 'rankhot'))
    write('list_page', 'variety_new', short_list_page('zongyi', 'createtime'))


def detail_pages():
    for number, kind in ((0, 'tv'), (1, 'm'), (2, 'va'), (3, 'ct')):
        write('detail_page', kind, bytes([number]) + detail_page(first_of(kind)))


def search_pages():
    one_of_each = [first_of(kind) for kind in ('tv', 'm', 'va', 'ct')]
    write('search_page', 'every_kind', search_page('少年', one_of_each))
    write('search_page', 'none', search_page('zzz', []))


def text_cut():
    page = short_list_page('dianshi', 'rankhot')
    write('text_cut', 'list_items',
          bytes([1, 0, 0]) + parts(page, b'<li class="item">', b'</li>',
                                   b'[', b']'))
    write('text_cut', 'bars', bytes([6, 0, 5]) + parts(b'|a|b|c|', b'|', b'|'))
    write('text_cut', 'from_end',
          bytes([0, 41, 0]) + parts(b'a.b.c', b'.', b'.'))
    write('text_cut', 'share_script',
          bytes([1, 0, 0]) + parts(fixture('folder.html'), b"= '", b"';"))
    # Once a crash: an empty right marker after a left one found late.
    write('text_cut', 'empty_right_marker',
          bytes([0, 40, 0]) + parts(b'a.b.c', b'.', b''))


def regex_object():
    page = short_list_page('zongyi', 'rankhot')
    write('regex_object', 'links',
          bytes([6]) + parts(b'<a href="([^"]+)"[^>]*>(.*?)</a>', page,
                             b'[$1]'))
    write('regex_object', 'quote_marker',
          bytes([12]) + parts(gbk('src=#引号(.*?)#引号'), page, b"$&$$$'"))
    write('regex_object', 'lines',
          bytes([3]) + parts(b'^(\\d+)-(\\w*)$|(x)?\\3', b'12-ab\r\n3-\n',
                             b'$2$1$`'))


def text_conversion():
    words = '中文 Lumo视频 简介：'
    write('text_conversion', 'gbk', bytes([0]) + gbk(words) + b'\x80')
    write('text_conversion', 'utf8', bytes([1]) + words.encode('utf-8'))
    write('text_conversion', 'utf16', bytes([2]) + words.encode('utf-16-le'))
    write('text_conversion', 'to_utf16', bytes([3]) + gbk(words))
    write('text_conversion', 'charset',
          bytes([4]) + parts(b'utf-8', words.encode('utf-8')))
    write('text_conversion', 'big5',
          bytes([4]) + parts(b'BIG5', '中文'.encode('big5')))
    write('text_conversion', 'offsets', bytes([5]) + gbk(words) + b'\x81')


def ini_file():
    settings = gbk('[ver]\r\nname_=Lumo视频\r\nvers_=1.0.0.2\r\nUP_=1\r\n'
                   'mode_=1\r\ndbkey_=secret\r\n')
    write('ini_file', 'replace', parts(b'ver', b'vers_', b'1.0.0.3', settings))
    write('ini_file', 'new_key', parts(b' VER ', b'sharekey_', b'k', settings))
    write('ini_file', 'new_section', parts(b'other', b'a', b'b', b'x=1\n[y]'))


def header_cookie():
    block = (b'HTTP/1.1 200 OK\r\nSet-Cookie: sid=42; path=/\r\n'
             b'Set-Cookie: theme=dark\r\ncontent-type: text/html\r\n'
             b'x-requested-with: XMLHttpRequest\r\n\r\n')
    write('header_cookie', 'set_cookies',
          bytes([1]) + parts(block, b'Set-Cookie', b'a=1; sid=1; b=2',
                             b'sid=42; a=deleted'))
    write('header_cookie', 'location',
          bytes([0]) + parts(b'Location: http://a/b\r\nLocation: c', b'Loc',
                             b'', gbk('x=1;　y=2')))


def address_parts():
    for name, url in (('list', f'http://{HOST}/dianshi/list?rank=rankhot&pageno=3'),
                      ('share', 'HTTPS://Share.Lumo.Example:8443/s/update?x#f'),
                      ('bare', 'www.example.com')):
        write('address_parts', name, bytes([3, 2]) + gbk(url))


def page_number():
    write('page_number', 'address',
          gbk(f'http://{HOST}/dianshi/list?rank=rankhot&cat=all&pageno=07'))
    write('page_number', 'full_width', gbk(' －１２'))


def json_reader():
    folder = (b'{"zt":1,"info":"sucess","text":[{"id":"pwfile"},'
              b'{"id":"openfile"}]}')
    write('json_reader', 'folder_list',
          parts(folder, b'\x00\x00zt', b'\x01\x00info', b'\x03\x00text',
                b'\x01\x00text[1].id', b'\x06\x01text', b'\x02\x00text[0]'))
    reply = (f'{{"zt":1,"dom":"http://{HOST}","url":"dlA",'
             f'"inf":"Lumo\\u89c6\\u9891.bin"}}').encode()
    write('json_reader', 'file_reply',
          parts(reply, b'\x01\x00da.dom', b'\x81\x00inf', b'\x08\x00x',
                b'{"a":[1,2]}', b'\x0a\x00x.a', b'3', b'\x0b\x05x.a', b'"s"',
                b'\x0c\xff\x00x.a', b'\x04\x00x', b'\x0d\x00url',
                b'\x0f\x00[1,{"b":null}]'))
    write('json_reader', 'retry',
          parts(b'{"zt":4,"info":"\\u8bf7\\u5237\\u65b0\\uff0c\\u91cd\\u8bd5"}',
                b'\x01\x00info', b'\x07\x00'))


def plain_store(fields, records, next_id=None):
    """A store without a password, as the engine writes it."""
    record_length = 4 + sum(4 if width == 0 else width
                            for _, width in fields)
    header = bytearray(112)
    header[0:4] = b'WEDB'
    struct.pack_into('<IqiiI', header, 4, 0x10000, 1700000000, len(records),
                     next_id or len(records) + 1, record_length)
    descriptors = struct.pack('<I', len(fields))
    offset = 4
    for name, width in fields:
        d = bytearray(72)
        raw = gbk(name)
        d[0:len(raw)] = raw
        struct.pack_into('<III', d, 20, 3 if width == 0 else 10, offset,
                         width)
        offset += 4 if width == 0 else width
        descriptors += bytes(d)
    body = b''
    for number, values in enumerate(records, start=1):
        record = bytearray(struct.pack('<i', number))
        for (_, width), value in zip(fields, values):
            if width == 0:
                record += struct.pack('<i', value)
            else:
                raw = gbk(value)[:width]
                record += raw + bytes(width - len(raw))
        body += bytes(record)
    return bytes(header) + descriptors + body


def record_store():
    interface = plain_store(
        [('接口', 0), ('地址', 255)],
        [(1, f'http://{HOST}/parse/?url='), (2, 'https://jx.example/?url=')])
    history = plain_store(
        [('ID序号', 0), ('列表跳转链接', 255), ('海报地址', 255), ('剧名', 255),
         ('现播链接', 255), ('现播序号', 0)],
        [(2, f'http://{HOST}/tv/1.html', f'http://{HOST}/poster/tv-1.png',
          '风云 第3集', f'http://{HOST}/play/tv/1/3.html', 3)])
    # Operations: go to, append, write, delete, pack, find, close and open.
    operations = bytes([0x27, 0x02, 0x25, 0x45, 0x61, 0x80, 0xc1, 0xe0])
    write('record_store', 'interfaces', operations + interface)
    write('record_store', 'history', operations + history)
    write('record_store', 'remove_all', bytes([2, 0xa0, 0xe0]) + interface)
    # Once undefined behaviour: a count whose end overflowed an int.
    largest = bytearray(interface)
    struct.pack_into('<I', largest, 16, 0x7fffffff)
    write('record_store', 'largest_count', bytes([0]) + bytes(largest))
    # Once a hang: a planted password block asking for 10 000 000 rounds.
    planted = bytearray(interface)
    planted[0:4] = b'WCDB'
    struct.pack_into('<I', planted, 28 + 16, 10000000)
    write('record_store', 'planted_rounds', bytes([0]) + bytes(planted))


def record_store_password(store_tool):
    """The demo's interface store, made by the store tool (enciphered with
    the default password)."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([store_tool, folder, f'http://{HOST}/parse/?url='],
                       check=True)
        path = os.path.join(folder, 'Cef3-Library', 'users')
        name = next(n for n in os.listdir(path) if n.lower().endswith('.edb'))
        with open(os.path.join(path, name), 'rb') as f:
            store = f.read()
    operations = bytes([0x27, 0x02, 0x25, 0x45, 0x61, 0x80, 0xc1, 0xe0])
    write('record_store_password', 'interfaces', operations + store)
    write('record_store_password', 'read_only', bytes([0]) + store)


def answer(head, body):
    return head.encode() + b'\r\n\r\n' + body


def request_routines():
    utf8_page = markup.list_page('dongman', 'rankhot', 3, HOST).encode('utf-8')
    utf8_page = utf8_page[:3000]
    head = ('HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n'
            'Set-Cookie: sid=42; path=/\r\nSet-Cookie: a=deleted')
    address = f'http://{HOST}/dongman/list?rank=rankhot'.encode()
    headers = b'x-requested-with: XMLHttpRequest\r\nReferer: http://a/'
    for routine in range(4):
        write('request_routines', f'page_{routine}',
              bytes([routine | 0x78, 0]) +
              parts(address, headers, b'sid=1; b=2', answer(head, utf8_page)))
    redirect = answer('HTTP/1.1 302 Found\r\nLocation: https://cdn.example/f.bin',
                      b'')
    write('request_routines', 'redirect',
          bytes([0x04, 1]) + parts(address, b'', b'', redirect))
    write('request_routines', 'gbk_meta',
          bytes([0x38, 2]) + parts(address, headers, b'',
                                   gbk('<meta charset="gb2312">中文')))
    write('request_routines', 'failed',
          bytes([0x07, 0]) + parts(b'ftp://x/', b'', b'', b''))


def share_resolution():
    base = f'http://{HOST}'
    download_a = answer('HTTP/1.1 302 Found\r\nLocation: '
                        'https://cdn.lumo-share.example/LumoA.bin?e=1', b'')
    download_b = answer('HTTP/1.1 302 Found\r\nLocation: '
                        'https://cdn.lumo-share.example/LumoB.bin?e=2', b'')
    reply_a = (f'{{"zt":1,"dom":"{base}","url":"dlA",'
               f'"inf":"Lumo\\u89c6\\u9891.bin"}}').encode()
    reply_b = (f'{{"zt":1,"dom":"{base}","url":"dlB",'
               f'"inf":"LumoB.bin"}}').encode()
    password_file = [fixture('password_file.html'), reply_a, download_a]
    open_file = [fixture('open_file.html'), fixture('frame.html'), reply_b,
                 download_b]
    folder_list = (b'{"zt":1,"info":"sucess","text":[{"id":"pwfile"},'
                   b'{"id":"openfile"}]}')
    write('share_resolution', 'password_file', b'\x01' + parts(*password_file))
    write('share_resolution', 'open_file', b'\x00' + parts(*open_file))
    write('share_resolution', 'folder',
          b'\x01' + parts(fixture('folder.html'), folder_list,
                          *password_file, *open_file))
    write('share_resolution', 'folder_password',
          b'\x01' + parts(fixture('folder.html'),
                          b'{"zt":3,"info":"\\u5bc6\\u7801\\u4e0d\\u6b63\\u786e"}'))
    write('share_resolution', 'withdrawn',
          b'\x00' + gbk('<html><p>来晚啦...文件取消分享了</p></html>'))


def plain_png():
    """Small PNG files: RGB with every filter, RGBA, with a resolution."""
    import zlib

    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body)))

    def png(width, height, colour, filters, extra=b''):
        bpp = 4 if colour == 6 else 3
        lines = b''
        for y in range(height):
            lines += bytes([filters[y % len(filters)]])
            lines += bytes((x * 7 + y * 13) % 256 for x in range(width * bpp))
        return (b'\x89PNG\r\n\x1a\n' +
                chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8,
                                           colour, 0, 0, 0)) +
                extra + chunk(b'IDAT', zlib.compress(lines)) +
                chunk(b'IEND', b''))

    write('plain_png', 'rgb', png(6, 5, 2, [0, 1, 2, 3, 4]))
    write('plain_png', 'rgba', png(3, 4, 6, [4, 3, 2, 1]))
    write('plain_png', 'resolution',
          png(2, 2, 2, [1], chunk(b'pHYs', struct.pack('>IIB', 3780, 3780, 1))))


def share_page():
    page = markup.update_share_page()
    write('share_page', 'same_version', gbk(page))
    mandatory = page.replace('Lumo视频（', 'Lumo视频_SP_（').replace(
        '演示版本；与本程序相同', '修复若干问题；新增搜索；')
    write('share_page', 'mandatory', gbk(mandatory))
    write('share_page', 'withdrawn',
          gbk('<html><p>来晚啦...文件取消分享了</p></html>'))


def update_decision():
    folder = gbk('Lumo_SP_（2.0.3）|新版本说明')
    first = gbk('https://cdn.lumo-share.example/LumoA.bin?e=1|Lumo视频.bin|'
                '8.1 M|2024-01-03|修复若干问题')
    second = gbk('https://cdn.lumo-share.example/LumoB.bin?e=2|LumoB.bin|'
                 '12.5 M|2024-01-02|新版更多说明')
    write('update_decision', 'folder_of_one', parts(b'1.0.0.1', folder, first))
    write('update_decision', 'folder_of_two',
          parts(b'1.0.0.1', folder, first, second))
    write('update_decision', 'same_version',
          parts(gbk('2.0.3'), folder, first))
    write('update_decision', 'not_plain',
          parts(b'', folder, b'https://x/a|../Lumo|1 M'))


def response_head():
    def with_count(count, head):
        return struct.pack('>q', count) + head
    write('response_head', 'resumed',
          with_count(4, b'HTTP/1.1 206 Partial Content\r\n'
                        b'Content-Range: bytes 4-9/10\r\nContent-Length: 6\r\n'
                        b'\r\n'))
    write('response_head', 'named',
          with_count(0, b'HTTP/1.1 200 OK\r\nContent-Length: 10\r\n'
                        b'Content-Disposition: attachment; '
                        b'filename="Lumo.bin"\r\n\r\n'))
    write('response_head', 'complete',
          with_count(1536, b'HTTP/1.1 416 Range Not Satisfiable\r\n'
                           b'content-range: bytes */10\r\n\r\n'))


def download():
    # The first byte's switches: 1 names the file, 2 leaves the record of
    # the offer (the first part) beside the partial file (of the size the
    # second byte gives).
    def record(length, etag='"v1"'):
        return ('version=2.0.3\nname=Lumo.bin\nlength=%d\netag=%s\n'
                'last-modified=\n' % (length, etag)).encode()

    def resumed(size, rec, *answers):
        return bytes([3, size]) + parts(rec, *answers)

    def fresh(head, body):
        return bytes([1, 0]) + answer(head, body)

    # Only a program is put in place: the file starts with "#!", as the
    # target's partial files do.
    whole = answer('HTTP/1.1 200 OK\r\nContent-Length: 10\r\nETag: "v1"',
                   b'#!23456789')
    named = answer('HTTP/1.1 200 OK\r\nContent-Disposition: attachment; '
                   'filename="Lumo.bin"', b'')
    write('download', 'whole', bytes([1, 0]) + whole)
    write('download', 'named_by_server', bytes([0, 0]) + parts(named, whole))
    write('download', 'resumed',
          resumed(4, record(10),
                  answer('HTTP/1.1 206 Partial Content\r\n'
                         'Content-Range: bytes 4-9/10\r\n'
                         'Content-Length: 6\r\nETag: "v1"', b'456789')))
    write('download', 'already_complete',
          resumed(10, record(10),
                  answer('HTTP/1.1 416 Range Not Satisfiable\r\n'
                         'Content-Range: bytes */10\r\nETag: "v1"', b'')))
    write('download', 'start_again',
          resumed(7, record(10),
                  answer('HTTP/1.1 416 Range Not Satisfiable\r\n'
                         'Content-Range: bytes */10', b''),
                  whole))
    # Once undefined behaviour: a length that overflowed when added to the
    # partial file's size, and the end of an open range plus one.
    write('download', 'overflowing_length',
          resumed(4, record(10),
                  answer('HTTP/1.1 206 Partial Content\r\n'
                         'Content-Range: bytes 4-9/10\r\n'
                         'Content-Length: 9223372036854775807\r\nETag: "v1"',
                         b'456789')))
    write('download', 'open_range',
          resumed(4, record(-1),
                  answer('HTTP/1.1 206 Partial Content\r\n'
                         'Content-Range: bytes 4-9223372036854775807/*\r\n'
                         'ETag: "v1"', b'456789'),
                  whole))
    # A partial file without the record of its offer, or whose record
    # holds no validator, is not continued.
    write('download', 'partial_without_record', bytes([1, 4]) + whole)
    write('download', 'record_without_validator',
          resumed(4, record(10, etag=''), whole))
    write('download', 'wrong_size',
          fresh('HTTP/1.1 200 OK\r\nContent-Length: 12', b'0123456789'))
    # Data that ends only where the server closed, and chunks to the end.
    write('download', 'closed_without_length',
          fresh('HTTP/1.1 200 OK', b'0123456789'))
    write('download', 'chunked',
          fresh('HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked', b'#!23456789'))
    # Bodies that are never the program: coded, or no program at all.
    write('download', 'content_coded',
          fresh('HTTP/1.1 200 OK\r\nContent-Length: 10\r\n'
                'Content-Encoding: gzip', b'\x1f\x8b3456789'))
    write('download', 'no_program',
          fresh('HTTP/1.1 200 OK\r\nContent-Length: 10', b'<html>789'))
    # Ends nothing framed: a status line's claim, a length past 64 bits.
    write('download', 'status_claims_http2', fresh('HTTP/2 200', b'#!23456789'))
    write('download', 'length_past_64_bits',
          fresh('HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999',
                b'#!23456789'))
    # A partial file whose record holds no length is not continued.
    write('download', 'unrecorded_length',
          resumed(4, record(-1),
                  answer('HTTP/1.1 206 Partial Content\r\n'
                         'Content-Range: bytes 4-9/10\r\nETag: "v1"', b'456789'),
                  whole))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--store-tool',
                        help='lumo-demo-store of a build, for the enciphered '
                             'store seed')
    args = parser.parse_args()
    list_page()
    detail_pages()
    search_pages()
    text_cut()
    regex_object()
    text_conversion()
    plain_png()
    ini_file()
    header_cookie()
    address_parts()
    page_number()
    json_reader()
    record_store()
    if args.store_tool:
        record_store_password(args.store_tool)
    request_routines()
    share_resolution()
    share_page()
    update_decision()
    response_head()
    download()


if __name__ == '__main__':
    main()
