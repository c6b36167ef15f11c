#!/usr/bin/env python3
"""The bundled demo catalogue site, served on 127.0.0.1.

    python3 demo/catalogue_site/server.py --port 0

binds 127.0.0.1 (port 0 takes a free port), writes the one line
"PORT <n>" to standard output once it listens, and serves until it is
ended. Nothing else is written to standard output.

Addresses:
  /dianshi/list?...  /dianying/list?...  /zongyi/list?...  /dongman/list?...
                     list pages; keys rank (rankhot, createtime, rankpoint)
                     and pageno are read, in any order; other keys ignored
  /tv/<n>.html  /m/<n>.html  /va/<n>.html  /ct/<n>.html
                     a title's detail page
  /poster/<kind>-<n>.png   150 x 206 list and search poster
  /cover/<kind>-<n>.png    163 x 229 detail-page poster
  /still/va-<n>-<ep>.png   176 x 96 variety episode picture
  /index.php?kw=<keyword>&from=
                     search page; the keyword in GBK or UTF-8, raw or
                     percent-encoded
  /parse/?url=<episode address>
                     parse interface: shows the address, records clicks
  /play/<kind>/<n>/<episode or site>.html
                     an episode's own page
"""

import sys

sys.dont_write_bytecode = True  # keep the source folder clean

import argparse  # noqa: E402
import functools  # noqa: E402
import http.server  # noqa: E402
import re  # noqa: E402
import signal  # noqa: E402
import urllib.parse  # noqa: E402

import catalogue_data as data  # noqa: E402
import markup  # noqa: E402
import pictures  # noqa: E402

_KIND = r'(tv|m|va|ct)'
_HOST = re.compile(r'^([A-Za-z0-9.-]+|\[[0-9A-Fa-f:.]+\])(:\d{1,5})?$')


def read_page_number(text):
    """The number at the start of the text (after blanks); 1 without one."""
    digits = re.match(r'\s*(\d+)', text or '')
    return int(digits.group(1)) if digits else 1


def decode_keyword(raw):
    """The keyword from the raw bytes of its query value: '+' is a blank,
    %XX escapes are undone, then the bytes are read as UTF-8 when they are
    valid UTF-8 and as GBK (the program's own encoding) otherwise."""
    value = urllib.parse.unquote_to_bytes(raw.replace(b'+', b' '))
    try:
        return value.decode('utf-8')
    except UnicodeDecodeError:
        return value.decode('gbk', errors='replace')


def query_value(raw_query, key):
    """The raw bytes of the first value of `key` in a query, or None."""
    for pair in raw_query.split(b'&'):
        name, _, value = pair.partition(b'=')
        if name == key:
            return value
    return None


def play_caption(kind, number, part):
    """What an episode address stands for, such as "江南往事 第3集"."""
    title = data.title(kind, number)
    if title is None:
        return None
    if kind == 'm':
        for key, site in title.sources:
            if key == part:
                return f'{title.name} {site}'
        return None
    if not part.isdigit():
        return None
    for ep in title.episodes:
        if ep.number == int(part):
            if kind == 'va':
                return f'{title.name} {ep.name}'
            unit = '集' if kind == 'tv' else '话'
            return f'{title.name} 第{ep.number}{unit}'
    return None


@functools.lru_cache(maxsize=None)
def _picture(seed, size):
    return pictures.draw(seed, *size)


class CatalogueHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    server_version = 'LumoDemo/1.0'

    def log_message(self, format, *args):  # noqa: A002 - base signature
        pass  # quiet: the tests read nothing from this process but its port

    def _host(self):
        host = self.headers.get('Host', '')
        if _HOST.match(host):
            return host
        return f'127.0.0.1:{self.server.server_address[1]}'

    def _send(self, status, content_type, body, head_only):
        self.send_response(status)
        self.send_header('Content-Type', content_type)
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-store')
        self.end_headers()
        if not head_only:
            self.wfile.write(body)

    def _html(self, text, head_only, status=200):
        self._send(status, 'text/html; charset=utf-8', text.encode('utf-8'),
                   head_only)

    def do_GET(self):
        self._answer(head_only=False)

    def do_HEAD(self):
        self._answer(head_only=True)

    def _answer(self, head_only):
        # The request line arrives decoded as Latin-1: encoding it back
        # gives the bytes as sent, raw GBK bytes included.
        raw = self.path.encode('latin-1')
        raw_path, _, raw_query = raw.partition(b'?')
        path = raw_path.decode('latin-1')
        host = self._host()
        found = self._route(path, raw_query, host)
        if found is None:
            self._html(markup.not_found_page(), head_only, status=404)
        elif isinstance(found, bytes):
            self._send(200, 'image/png', found, head_only)
        else:
            self._html(found, head_only)

    def _route(self, path, raw_query, host):
        """The page (text) or picture (bytes) at a path, None when there
        is none."""
        query = urllib.parse.parse_qs(raw_query.decode('latin-1'))
        match = re.fullmatch(r'/(dianshi|dianying|zongyi|dongman)/list', path)
        if match:
            ordering = query.get('rank', ['rankhot'])[0]
            page = read_page_number(query.get('pageno', ['1'])[0])
            return markup.list_page(match.group(1), ordering, page, host)
        match = re.fullmatch(rf'/{_KIND}/(\d+)\.html', path)
        if match:
            title = data.title(match.group(1), int(match.group(2)))
            return markup.detail_page(title, host) if title else None
        match = re.fullmatch(rf'/(poster|cover)/{_KIND}-(\d+)\.png', path)
        if match:
            title = data.title(match.group(2), int(match.group(3)))
            size = (pictures.POSTER_SIZE if match.group(1) == 'poster'
                    else pictures.COVER_SIZE)
            return _picture(title.number, size) if title else None
        match = re.fullmatch(r'/still/va-(\d+)-(\d+)\.png', path)
        if match:
            title = data.title('va', int(match.group(1)))
            episode = int(match.group(2))
            if title is None or not 1 <= episode <= len(title.episodes):
                return None
            return _picture(title.number * 100 + episode,
                            pictures.STILL_SIZE)
        match = re.fullmatch(rf'/play/{_KIND}/(\d+)/(\w+)\.html', path)
        if match:
            caption = play_caption(match.group(1), int(match.group(2)),
                                   match.group(3))
            return markup.play_page(caption) if caption else None
        if path == '/index.php':
            raw_keyword = query_value(raw_query, b'kw')
            keyword = decode_keyword(raw_keyword or b'')
            return markup.search_page(keyword, data.search(keyword), host)
        if path in ('/parse', '/parse/'):
            return self._parse_page(raw_query)
        if path == markup.UPDATE_SHARE_PATH:
            return markup.update_share_page()
        if path == '/':
            return markup.home_page(host)
        return None

    @staticmethod
    def _parse_page(raw_query):
        # The episode address is everything after "url=", "&" included, as
        # a parse interface takes it; %XX escapes are undone.
        text = raw_query.decode('latin-1')
        at = text.find('url=')
        address = urllib.parse.unquote(text[at + 4:]) if at >= 0 else ''
        match = re.fullmatch(
            rf'http://[^/]+/play/{_KIND}/(\d+)/(\w+)\.html', address)
        caption = (play_caption(match.group(1), int(match.group(2)),
                                match.group(3)) if match else None)
        return markup.parse_page(address, caption or '')


class CatalogueServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # The program drops connections it no longer needs (a list page
        # left before its posters arrived, a browser page closed mid-load):
        # a client that hangs up is no fault of the site, and says nothing.
        # Any other failure still prints its traceback.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--port', type=int, default=0,
                        help='port on 127.0.0.1 (0: any free port)')
    args = parser.parse_args()
    server = CatalogueServer(('127.0.0.1', args.port), CatalogueHandler)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    print(f'PORT {server.server_address[1]}', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
