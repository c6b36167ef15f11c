#!/usr/bin/env python3
"""Checks the demo catalogue site the way Lumo视频 reads it.

Starts server.py on a free port, fetches its pages, turns each into GBK text
by its declared charset as the program does, and cuts it with the program's
own markers and regular expressions (ported to Python's re with the same
options: case ignored, "." not matching a line feed). Exits 0 when every
check holds, 1 with the failures listed otherwise.
"""

import sys

sys.dont_write_bytecode = True  # keep the source folder clean

import contextlib  # noqa: E402
import io  # noqa: E402
import os  # noqa: E402
import re  # noqa: E402
import select  # noqa: E402
import socket  # noqa: E402
import struct  # noqa: E402
import subprocess  # noqa: E402
import tempfile  # noqa: E402
import time  # noqa: E402
import urllib.error  # noqa: E402
import urllib.parse  # noqa: E402
import urllib.request  # noqa: E402

import catalogue_data as data  # noqa: E402
import server as site  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
START_DEADLINE = 20.0
CRLF = b'\r\n'


def _list_pattern():
    lines = [
        (0, '<li class="item">'),
        (24, '<a class="js-tongjic" href="(.*?)">'),
        (28, '<div class="cover g-playicon">'),
        (32, '<img src="(.*?)">'),
        (32, '(<span class="pay">(.*?)</span>)?' + ' ' * 64 +
         '<div class="mask-wrap">'),
        (36, '<span class=".*?">(.*?)</span>'),
        (36, '(<span class=".*?">(.*?)</span>)?' + ' ' * 32 + '</div>'),
        (60, '</div>'),
        (28, '<div class="detail">'),
        (32, '<p class="title g-clear">'),
        (36, '<span class="s1">(.*?)</span>'),
        (32, '</p>'),
        (32, '(<p class="star">(.*?)</p>)?' + ' ' * 28 + '</div>'),
        (24, '</a>'),
        (20, '</li>'),
    ]
    return '\r\n'.join(' ' * n + text for n, text in lines).encode('gbk')


LIST_PATTERN = _list_pattern()
HEADER_PATTERN = (
    r'">\s*<img src="(.*?)">|<h1>(.*?)</h1>|<p class="tag">(.*?)<span>(.*?)'
    r'</span>(.*?)\s*</p>|<p class="tag">(.*?)</p>|<span class="s">(.*?)'
    r'</span><span class="unit">(.*?)</span>').encode('gbk')
KIND_MARKERS = (
    (b"playtype: 'tv',", 'tv'),
    (b"playtype: 'movie',", 'm'),
    (b"playtype : 'arts',", 'va'),
    (b"playtype: 'comics',", 'ct'),
)
HEADER_LEFT = '''monitor-desc="大海报" monitor-shortpv id='js-s-cover'>'''
HEADER_RIGHT = '<div class="c-body-left">'
SYNOPSIS_LEFT = ';"><span>简介 ：</span><p class="item-desc">'
SYNOPSIS_RIGHT = '<a href="#" class="js-close btn">'
EPISODE_END = '<div class="c-body g-clear">'
ANIME_VISIBLE = '<div class="m-series-number-container g-clear"'
ANIME_HIDDEN = ('<div class="js-series-all m-series-number-container" '
                'style="display: none;"')
EPISODE_PATTERNS = {
    'tv': r'<a data-num="(.*?)" data-daochu=".*?" href="(.*?)">',
    'm': r'href="[hH](.*?)">(.*?)</a>',
    'ct': r'<a data-num="(.*?)"data-daochu="to=.*?" href="(.*?)">.*?</a>',
    'va': r"<a href='(.*?)'.*?-src='(.*?)' alt='(.*?)'  /><span "
          r"class='.*?'>(.*?)</span>",
}
SEARCH_LEFT = '<div class="m-mainpic">'
SEARCH_RIGHT = '<i>简&nbsp;&nbsp;介&nbsp;：</i>'
SEARCH_SEPARATOR = b'\r\n//' + b'=' * 43 + b'\\\\\r\n'
CHARSET = re.compile(rb'<meta.+?charset=[^\w]?([-\w]+)', re.I)


def gbk(text):
    return text.encode('gbk')


def regex(pattern):
    if isinstance(pattern, str):
        pattern = gbk(pattern)
    return re.compile(pattern, re.IGNORECASE)


def as_gbk_text(body):
    """The page as the program holds it: GBK bytes, converted from the
    charset the page declares in its first 1024 bytes. A character without
    a GBK form raises here (the program would show "?" for it)."""
    found = CHARSET.search(body[:1024])
    charset = found.group(1).decode('ascii') if found else 'gbk'
    if charset in ('gbk', 'gb2312'):
        return body
    return body.decode(charset).encode('gbk')


def between(text, left, right):
    """Bytes between the first left marker and the next right marker."""
    left, right = gbk(left), gbk(right)
    start = text.find(left)
    if start < 0:
        return b''
    start += len(left)
    end = text.find(right, start)
    return text[start:end] if end >= 0 else b''


def all_between(text, left, right):
    """Every piece from a left marker to the next right marker, both kept."""
    left, right = gbk(left), gbk(right)
    pieces, pos = [], 0
    while True:
        start = text.find(left, pos)
        if start < 0:
            return pieces
        pos = start + len(left)
        end = text.find(right, pos)
        if end < 0:
            return pieces
        pieces.append(left + text[pos:end] + right)


class Checker:
    def __init__(self, port):
        self.port = port
        self.host = f'127.0.0.1:{port}'
        self.root = f'http://{self.host}'
        self.failures = []
        self.checks = 0

    def expect(self, condition, what):
        self.checks += 1
        if not condition:
            self.failures.append(what)
        return condition

    def fetch(self, path):
        """(status, body bytes) of a GET of a site path."""
        try:
            with urllib.request.urlopen(self.root + path, timeout=20) as r:
                return r.status, r.read()
        except urllib.error.HTTPError as error:
            return error.code, error.read()

    def page(self, path):
        status, body = self.fetch(path)
        self.expect(status == 200, f'{path}: status {status}')
        return as_gbk_text(body)

    def check_lists(self):
        pattern = regex(LIST_PATTERN)
        self.expect(len(LIST_PATTERN) == 955,
                    f'list pattern is {len(LIST_PATTERN)} bytes')
        seen_optional = set()
        for category, kind in data.CATEGORY_KINDS.items():
            for ordering in data.ORDERING_LABELS:
                for page in range(1, 6):
                    path = (f'/{category}/list?cat=all&year=all&area=all'
                            f'&rank={ordering}&pageno={page}')
                    items = pattern.findall(self.page(path))
                    titles = data.list_page(kind, ordering, page)
                    if not self.expect(len(items) == len(titles),
                                       f'{path}: {len(items)} items, '
                                       f'expected {len(titles)}'):
                        continue
                    for item, title in zip(items, titles):
                        self.check_list_item(path, item, title)
                        seen_optional.update(
                            (n, bool(item[n])) for n in (3, 6, 9))
        self.expect(len(seen_optional) == 6,
                    'items with and without each optional part')
        sample = data.list_page('tv', 'rankhot', 1)[0]
        self.expect(sample.path == '/tv/1001.html' and
                    len(sample.episodes) > 15, 'TV hot list starts with a '
                    'series of more than 15 episodes')
        # The page number as typed, leading zero included.
        typed = pattern.findall(self.page(
            '/dianying/list?rank=rankhot&cat=all&area=all&act=all&year=all'
            '&pageno=02'))
        self.expect([i[0] for i in typed] ==
                    [gbk(t.path) for t in data.list_page('m', 'rankhot', 2)],
                    'pageno=02 gives page 2')
        self.expect(pattern.findall(self.page(
            '/dongman/list?rank=rankhot&cat=all&area=all&year=all'
            '&pageno=25')) == [], 'page 25 is empty')
        lf_only = self.page('/zongyi/list?rank=rankhot&pageno=1')
        self.expect(pattern.findall(lf_only.replace(CRLF, b'\n')) == [],
                    'LF-only line ends give no item')

    def check_list_item(self, path, item, title):
        link, poster, _, pay, mask, _, second, name, _, star = item
        expected = (gbk(title.path),
                    gbk(f'{self.root}/poster/{title.kind}-{title.number}.png'),
                    gbk(title.pay), gbk(title.mask_text),
                    gbk(title.score_text) if title.rated else b'',
                    gbk(title.name), gbk(title.star_line))
        self.expect((link, poster, pay, mask, second, name, star) == expected,
                    f'{path}: item {title.name} reads {item}')

    def check_pictures(self):
        for path, size in (('/poster/tv-1001.png', (150, 206)),
                           ('/cover/m-2001.png', (163, 229)),
                           ('/still/va-3001-11.png', (176, 96))):
            status, body = self.fetch(path)
            self.expect(status == 200 and body[:8] == b'\x89PNG\r\n\x1a\n',
                        f'{path}: not a PNG')
            width = int.from_bytes(body[16:20], 'big')
            height = int.from_bytes(body[20:24], 'big')
            self.expect((width, height) == size,
                        f'{path}: {width} x {height}')
        self.expect(self.fetch('/poster/tv-9999.png')[0] == 404,
                    'unknown poster gives 404')

    def check_details(self):
        header = regex(HEADER_PATTERN)
        line_counts = {}
        for title in data.all_titles():
            text = self.page(title.path)
            where = f'{title.path} ({title.name})'
            kind = None
            for marker, marker_kind in KIND_MARKERS:
                if text.find(marker, 34999) >= 0:
                    kind = marker_kind
                    break
            self.expect(kind == title.kind, f'{where}: kind {kind}')
            self.expect(all(text.find(m, 0, 34999) < 0
                            for m, _ in KIND_MARKERS),
                        f'{where}: a kind marker before byte 35000')
            block = between(text, HEADER_LEFT, HEADER_RIGHT)
            lines = [b''.join(groups) for groups in header.findall(block)]
            line_counts.setdefault(title.kind, set()).add(len(lines))
            self.expect(lines[:2] == [
                gbk(f'{self.root}/cover/{title.kind}-{title.number}.png'),
                gbk(title.name)], f'{where}: header lines {lines}')
            synopsis = between(block, SYNOPSIS_LEFT, SYNOPSIS_RIGHT)
            self.expect(synopsis == gbk(title.synopsis),
                        f'{where}: synopsis {synopsis!r}')
            self.check_episodes(where, title, block)
        self.expect(line_counts == {'tv': {5}, 'm': {3, 4}, 'va': {4},
                                    'ct': {2}},
                    f'header line counts {line_counts}')

    def check_episodes(self, where, title, block):
        if title.kind == 'tv':
            part = between(block, '<div class="num-tab-main g-clear js-tab',
                           EPISODE_END)
        elif title.kind == 'm':
            part = between(block, '<span class="txt">站点排序 ：</span>',
                           "<div style=' visibility:hidden'")
        elif title.kind == 'ct':
            visible = block.find(gbk(ANIME_VISIBLE)) >= 0
            self.expect(visible == (title.anime_container == 'visible'),
                        f'{where}: anime container')
            part = between(block, ANIME_VISIBLE if visible else ANIME_HIDDEN,
                           EPISODE_END)
        else:
            part = block
        found = regex(EPISODE_PATTERNS[title.kind]).findall(part)
        if title.kind == 'm':
            expected = [(gbk(f'ttp://{self.host}/play/m/{title.number}/'
                             f'{key}.html'), gbk(site))
                        for key, site in title.sources]
        elif title.kind == 'va':
            expected = [(gbk(f'{self.root}/play/va/{title.number}/'
                             f'{ep.number}.html'),
                         gbk(f'{self.root}/still/va-{title.number}-'
                             f'{ep.number}.png'),
                         gbk(ep.name), gbk(ep.date))
                        for ep in title.episodes]
        else:
            expected = [(gbk(str(ep.number)),
                         gbk(f'{self.root}/play/{title.kind}/{title.number}/'
                             f'{ep.number}.html'))
                        for ep in title.episodes]
        self.expect(found == expected, f'{where}: episodes {found[:3]}...')
        other = {'tv': 'ct', 'ct': 'tv'}.get(title.kind)
        if other:
            self.expect(regex(EPISODE_PATTERNS[other]).findall(part) == [],
                        f'{where}: the {other} pattern matches')

    def search(self, raw_keyword):
        """The search results of a keyword sent as the given raw bytes."""
        text = self.raw_get(b'/index.php?kw=' + raw_keyword + b'&from=')
        joined = b''.join(SEARCH_SEPARATOR + piece for piece in
                          all_between(text, SEARCH_LEFT, SEARCH_RIGHT))
        pattern = (b'<a href="(http[s]?://' + gbk(self.host) +
                   b'/(.*?)/.*?)" class="g-playicon js-playicon" '
                   b'title="(.*?)" data-logger=.*?\\s*?<img src="(.*?)"')
        return regex(pattern).findall(joined)

    def raw_get(self, target):
        """GET with the request target sent byte for byte (urllib would
        refuse raw GBK bytes); the answer as the program's GBK text."""
        with socket.create_connection(('127.0.0.1', self.port),
                                      timeout=20) as sock:
            sock.sendall(b'GET ' + target + b' HTTP/1.0\r\nHost: ' +
                         gbk(self.host) + b'\r\n\r\n')
            answer = b''
            while chunk := sock.recv(65536):
                answer += chunk
        head, _, body = answer.partition(b'\r\n\r\n')
        self.expect(head.startswith(b'HTTP/1.1 200'),
                    f'{target!r}: {head[:40]!r}')
        return as_gbk_text(body)

    def check_search(self):
        keyword = '少年'
        encoded = urllib.parse.quote_from_bytes(gbk(keyword)).encode()
        expected = data.search(keyword)
        for raw in (encoded, gbk(keyword),
                    urllib.parse.quote(keyword).encode()):
            found = self.search(raw)
            self.expect(len(found) == len(expected),
                        f'search {raw!r}: {len(found)} results, expected '
                        f'{len(expected)}')
        kinds = [kind.decode() for _, kind, _, _ in found]
        self.expect(sorted(set(kinds)) == ['ct', 'm', 'tv', 'va'],
                    f'search kinds {set(kinds)}')
        for (link, kind, name, poster), title in zip(found, expected):
            self.expect((link, kind, name, poster) == (
                gbk(self.root + title.path), gbk(title.kind),
                gbk(title.name),
                gbk(f'{self.root}/poster/{title.kind}-{title.number}.png')),
                f'search result {name!r}')
            status, _ = self.fetch(title.path)
            self.expect(status == 200, f'search link {title.path}')
        self.expect(len(self.search(encoded_keyword('风云'))) == 12,
                    'twelve results for 风云')
        self.expect(self.search(encoded_keyword('不存在的片名')) == [],
                    'a keyword without results')

    def check_player_pages(self):
        episode = f'{self.root}/play/tv/1001/3.html'
        text = self.page('/parse/?url=' + episode)
        self.expect(gbk(episode) in text and gbk('江南往事 第3集') in text,
                    'parse page shows its episode address')
        self.expect(b"'clicked ' + e.clientX + ',' + e.clientY" in text,
                    'parse page records clicks in its title')
        for path in ('/play/tv/1001/3.html', '/play/m/2001/qq.html',
                     '/play/va/3001/11.html', '/play/ct/4002/52.html'):
            self.expect(self.fetch(path)[0] == 200, f'{path}: no page')
        for path in ('/play/tv/1001/99.html', '/tv/9999.html', '/nothing'):
            self.expect(self.fetch(path)[0] == 404, f'{path}: not 404')

    def check_hang_ups(self, server_pid):
        """Clients that hang up mid-answer, as the program's poster and
        browser fetches may: each connection is reset right after its
        request, every other one once the answer has begun. The site goes
        on answering, and (checked once it has ended) prints nothing."""
        path = '/dianshi/list?rank=rankhot&pageno=1'
        for n in range(20):
            with socket.create_connection(('127.0.0.1', self.port),
                                          timeout=20) as sock:
                sock.sendall(b'GET ' + path.encode() + b' HTTP/1.1\r\n'
                             b'Host: ' + self.host.encode() + b'\r\n\r\n')
                if n % 2:
                    sock.recv(100)
                # A zero linger makes the close a reset.
                sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                struct.pack('ii', 1, 0))
        # Connections are taken in the order they came: once this one is
        # answered, every hung-up one has been taken and given a thread of
        # its own. When only the listening thread is left, all have ended.
        self.expect(self.fetch(path)[0] == 200,
                    'the site answers after clients hung up')
        tasks = f'/proc/{server_pid}/task'
        deadline = time.monotonic() + START_DEADLINE
        while len(os.listdir(tasks)) > 1 and time.monotonic() < deadline:
            time.sleep(0.01)
        self.expect(len(os.listdir(tasks)) == 1,
                    'the requests of clients that hung up ended')

    def check_error_reports(self):
        """A client hanging up is not reported; any other failure in
        answering a request still prints its traceback."""
        hang_ups = (ConnectionResetError(104, 'reset'),
                    BrokenPipeError(32, 'broken pipe'),
                    ConnectionAbortedError(103, 'aborted'))
        cases = [(error, False) for error in hang_ups]
        cases.append((ValueError('a fault of the site'), True))
        server = site.CatalogueServer(('127.0.0.1', 0), site.CatalogueHandler)
        try:
            for error, reported in cases:
                report = io.StringIO()
                try:
                    raise error
                except Exception:
                    with contextlib.redirect_stderr(report):
                        server.handle_error(None, ('127.0.0.1', 1))
                self.expect(('Traceback' in report.getvalue()) == reported,
                            f'{type(error).__name__}: '
                            f'{"not " if reported else ""}reported')
        finally:
            server.server_close()

    def check_update_share(self):
        text = self.page('/share/lumo-update')
        script = between(text, '<script type="text/javascript">',
                         'document.title =')
        self.expect(between(script, '（', '）') == b'1.0.0.2',
                    'the update share offers the version of this build')
        self.expect(between(text, '<span id="filename">',
                            '</span></div><div class="d2">') != b'',
                    'the update share names its newest file')


def encoded_keyword(keyword):
    return urllib.parse.quote_from_bytes(gbk(keyword)).encode()


def start_server(errors):
    """The server process and its port, read from its one line of output;
    what it writes to standard error goes to the file errors."""
    server = subprocess.Popen(
        [sys.executable, '-B', os.path.join(HERE, 'server.py'), '--port',
         '0'], stdout=subprocess.PIPE, stderr=errors)
    deadline = time.monotonic() + START_DEADLINE
    line = b''
    while not line.endswith(b'\n') and time.monotonic() < deadline:
        ready, _, _ = select.select([server.stdout], [], [],
                                    deadline - time.monotonic())
        if not ready:
            break
        chunk = os.read(server.stdout.fileno(), 1)
        if not chunk:
            break
        line += chunk
    match = re.fullmatch(rb'PORT (\d+)\n', line)
    if not match:
        server.kill()
        server.wait()
        sys.exit(f'the server did not announce its port: {line!r}')
    return server, int(match.group(1))


def main():
    errors = tempfile.TemporaryFile()
    server, port = start_server(errors)
    checker = Checker(port)
    try:
        checker.check_hang_ups(server.pid)
        checker.check_lists()
        checker.check_pictures()
        checker.check_details()
        checker.check_search()
        checker.check_player_pages()
        checker.check_update_share()
    finally:
        server.terminate()
        server.wait(timeout=20)
    errors.seek(0)
    written = errors.read()
    checker.expect(written == b'',
                   f'the site wrote to standard error: {written[:2000]!r}')
    checker.check_error_reports()
    for failure in checker.failures[:50]:
        print('FAILED:', failure)
    print(f'{checker.checks - len(checker.failures)} of {checker.checks} '
          'checks passed')
    return 1 if checker.failures else 0


if __name__ == '__main__':
    sys.exit(main())
