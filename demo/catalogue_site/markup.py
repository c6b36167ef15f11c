"""The pages of the demo catalogue, written in the catalogue site's markup.

Lumo视频 cuts these pages with fixed markers and regular expressions, so the
lines that carry data are written byte for byte as the site writes them:
CR LF line ends, the site's indentation and the long runs of blanks inside
the list items. Pages are UTF-8 and say so in their first line of <head>.

`host` is the host and port the request came to (its Host header): every
absolute address in a page is built from it.
"""

import html
import json

import catalogue_data as data

CRLF = '\r\n'

# The script that names a detail page's kind (TV, movie, variety, anime)
# stands after this many bytes of the page, counted in GBK as well as in
# UTF-8: the reader looks for it only from byte 35000 on.
KIND_SCRIPT_AT = 36000

_PLAYTYPES = {
    'tv': "playtype: 'tv',",
    'm': "playtype: 'movie',",
    'va': "playtype : 'arts',",
    'ct': "playtype: 'comics',",
}
_SITE_NAME = 'Lumo演示片库'


def esc(text):
    return html.escape(str(text), quote=True)


# Addresses ---------------------------------------------------------------

def detail_url(host, title):
    return f'http://{host}{title.path}'


def poster_url(host, title):
    return f'http://{host}/poster/{title.kind}-{title.number}.png'


def cover_url(host, title):
    return f'http://{host}/cover/{title.kind}-{title.number}.png'


def still_url(host, title, episode):
    return f'http://{host}/still/{title.kind}-{title.number}-' \
           f'{episode.number}.png'


def play_url(host, title, part):
    """Address of one episode (a number) or, for movies, one source site."""
    return f'http://{host}/play/{title.kind}/{title.number}/{part}.html'


def list_path(category, ordering, page):
    return (f'/{category}/list?rank={ordering}&cat=all&area=all&act=all'
            f'&year=all&pageno={page}')


# Shared page frame --------------------------------------------------------

def _document(page_title, body_lines):
    head = [
        '<!DOCTYPE html>',
        '<html>',
        '<head>',
        '<meta charset="utf-8">',
        f'<title>{esc(page_title)}</title>',
        '<meta name="viewport" content="width=device-width">',
        '<style>body{margin:0;font-family:sans-serif;background:#f4f4f4}'
        '.g-clear:after{content:"";display:block;clear:both}</style>',
        '</head>',
        '<body>',
        '<div class="p-header g-clear">',
        f'    <a class="logo" href="/">{_SITE_NAME}</a>',
    ]
    nav = [f'    <a class="nav" href="{esc(list_path(c, "rankhot", 1))}">'
           f'{data.KIND_LABELS[k]}</a>'
           for c, k in data.CATEGORY_KINDS.items()]
    tail = ['</body>', '</html>', '']
    return CRLF.join(head + nav + ['</div>'] + body_lines + tail)


# List pages ---------------------------------------------------------------

def list_item_lines(title, host):
    """One title of a list page: 15 lines whose indentation and inner runs
    of blanks are the site's own."""
    pay = f'<span class="pay">{esc(title.pay)}</span>' if title.pay else ''
    score = (f'<span class="point">{title.score_text}</span>'
             if title.rated else '')
    star = (f'<p class="star">{esc(title.star_line)}</p>'
            if title.star_line else '')
    return [
        ' ' * 20 + '<li class="item">',
        ' ' * 24 + f'<a class="js-tongjic" href="{esc(title.path)}">',
        ' ' * 28 + '<div class="cover g-playicon">',
        ' ' * 32 + f'<img src="{esc(poster_url(host, title))}">',
        ' ' * 32 + pay + ' ' * 64 + '<div class="mask-wrap">',
        ' ' * 36 + f'<span class="hint">{esc(title.mask_text)}</span>',
        ' ' * 36 + score + ' ' * 32 + '</div>',
        ' ' * 60 + '</div>',
        ' ' * 28 + '<div class="detail">',
        ' ' * 32 + '<p class="title g-clear">',
        ' ' * 36 + f'<span class="s1">{esc(title.name)}</span>',
        ' ' * 32 + '</p>',
        ' ' * 32 + star + ' ' * 28 + '</div>',
        ' ' * 24 + '</a>',
        ' ' * 20 + '</li>',
    ]


def _pager_lines(category, ordering, page):
    count = len(data.titles_of(data.CATEGORY_KINDS[category], ordering))
    last = max(1, -(-count // data.PAGE_SIZE))

    def link(number, text, attributes=''):
        address = esc(list_path(category, ordering, number))
        return f'            <a{attributes} href="{address}">{text}</a>'

    lines = ['        <div class="ew-page">']
    if page > 1:
        lines.append(link(page - 1, '上一页'))
    lines += [link(n, n, ' class="cur"' if n == page else '')
              for n in range(1, last + 1)]
    if page < data.LAST_PAGE:
        lines.append(link(page + 1, '下一页'))
    return lines + ['        </div>']


def list_page(category, ordering, page, host):
    kind = data.CATEGORY_KINDS[category]
    titles = data.list_page(kind, ordering, page)
    label = data.KIND_LABELS[kind]
    order_label = data.ORDERING_LABELS.get(ordering,
                                           data.ORDERING_LABELS['rankhot'])
    body = [
        '<div class="p-body">',
        f'    <div class="s-filter"><span class="cur">{label}</span>'
        f' <span>{order_label}</span> <span>第{page}页</span></div>',
        '    <div class="s-tab-main">',
        '                <ul class="list g-clear">',
    ]
    for title in titles:
        body += list_item_lines(title, host)
    body.append('                </ul>')
    if not titles:
        body.append('        <div class="no-result">暂时没有相关内容</div>')
    body += _pager_lines(category, ordering, page)
    body += ['    </div>', '</div>']
    return _document(f'{label}-{order_label}-第{page}页-{_SITE_NAME}', body)


# Detail pages -------------------------------------------------------------

def _header_info_lines(title):
    """Title and tags: the lines that make the title line of the program."""
    genres = f'类型：<span>{esc(title.genres[0])}</span> / ' \
             f'{esc(title.genres[1])}'
    lines = [f'                <h1>{esc(title.name)}</h1>']
    if title.kind == 'tv':
        lines += [f'                <p class="tag">{genres}</p>',
                  f'                <p class="tag">{title.year} / '
                  f'{esc(title.area)}</p>']
    elif title.kind == 'm':
        lines.append(f'                <p class="tag">{genres}</p>')
    elif title.kind == 'va':
        lines.append(f'                <p class="tag">{esc(title.area)}</p>')
    else:
        lines.append(f'                <div class="s-sub">{title.year} / '
                     f'{esc(title.area)}</div>')
    if title.score > 0 and title.kind != 'ct':
        lines.append(f'                <div class="s-score"><span class="s">'
                     f'{title.score_text}</span><span class="unit">分</span>'
                     f'</div>')
    return lines


def _numbered_episode_line(title, host, ep, gap, site, caption):
    """One numbered episode link. TV series write a blank between data-num
    and data-daochu, anime pages none: the reader tells them apart by it."""
    return (f'                    <a data-num="{ep.number}"{gap}'
            f'data-daochu="to={site}" '
            f'href="{esc(play_url(host, title, ep.number))}">{caption}</a>')


def _tv_episode_lines(title, host):
    lines = ['            <div class="s-episodes">',
             '                <div class="num-tab-main g-clear js-tab" '
             'style="display:block;">']
    lines += [_numbered_episode_line(title, host, ep, ' ', 'qiyi',
                                     str(ep.number))
              for ep in title.episodes]
    return lines + ['                </div>', '            </div>']


def _movie_source_lines(title, host):
    if not title.sources:
        return ['            <p class="s-notice">本片即将上映，敬请期待</p>']
    lines = ['            <div class="sites-wrap g-clear">',
             '                <span class="txt">站点排序 ：</span>',
             '                <div class="sites">']
    for key, site in title.sources:
        lines.append(f'                    <a class="site-item" '
                     f'data-daochu="to={key}" '
                     f'href="{esc(play_url(host, title, key))}">'
                     f'{esc(site)}</a>')
    return lines + ['                </div>',
                    '            </div>',
                    "            <div style=' visibility:hidden' "
                    "class=\"js-sites-more\"></div>"]


def _variety_episode_lines(title, host):
    lines = ['            <div class="s-variety">',
             '                <ul class="w-newfigure-list g-clear">']
    for ep in title.episodes:
        lines.append(f"                    <li title='{esc(ep.name)}'>"
                     f"<a href='{esc(play_url(host, title, ep.number))}' "
                     f"class='js-link'><img data-src="
                     f"'{esc(still_url(host, title, ep))}' "
                     f"alt='{esc(ep.name)}'  /><span "
                     f"class='w-newfigure-hint'>{ep.date}</span></a></li>")
    return lines + ['                </ul>', '            </div>']


def _anime_episode_lines(title, host):
    if title.anime_container == 'visible':
        lines = ['            <div class="m-series-number-container g-clear" '
                 'data-block="tj-juji">']
    else:
        lines = [f'            <div class="m-series-number-tip">共'
                 f'{len(title.episodes)}话，点击展开全部</div>',
                 '            <div class="js-series-all '
                 'm-series-number-container" style="display: none;" '
                 'data-block="tj-juji-all">']
    lines.append('                <div class="m-series-number-wrap">')
    lines += [_numbered_episode_line(title, host, ep, '', 'bilibili',
                                     f'第{ep.number}话')
              for ep in title.episodes]
    return lines + ['                </div>', '            </div>']


_EPISODE_LINES = {
    'tv': _tv_episode_lines,
    'm': _movie_source_lines,
    'va': _variety_episode_lines,
    'ct': _anime_episode_lines,
}


def _first_play_url(title, host):
    if title.sources:
        return play_url(host, title, title.sources[0][0])
    if title.episodes:
        return play_url(host, title, title.episodes[0].number)
    return title.path


def _padding_script(length):
    """A script of related-title slots, as long as `length` bytes or a
    little longer; plain ASCII, so its length is the same in every
    encoding."""
    lines = ['<script type="text/javascript">', 'var __RECOMMEND__ = [']
    size = sum(len(line) + 2 for line in lines)
    titles = data.all_titles()
    n = 0
    while size < length:
        t = titles[n % len(titles)]
        line = (f'    {{"id": "{t.kind}-{t.number}", "href": "{t.path}", '
                f'"slot": "rec-{n % 12}", "pos": {n}}},')
        lines.append(line)
        size += len(line) + 2
        n += 1
    return lines + ['];', '</script>']


def detail_page(title, host):
    label = data.KIND_LABELS[title.kind]
    body = [
        '<div class="p-body">',
        '    <div class="s-top g-clear" monitor-desc="大海报" '
        "monitor-shortpv id='js-s-cover'>",
        '        <div class="s-cover">',
        f'            <a class="s-cover-img g-playicon" '
        f'href="{esc(_first_play_url(title, host))}" data-daochu="to=qiyi">',
        f'                <img src="{esc(cover_url(host, title))}">',
        '            </a>',
        '        </div>',
        '        <div class="s-top-right">',
        '            <div class="s-title g-clear">',
    ]
    body += _header_info_lines(title)
    body += [
        '            </div>',
        '            <div class="s-top-intro">',
        '                <p class="s-intro-short">'
        f'{esc(title.synopsis[:24])}……</p>',
        '                <div class="item-desc-wrap js-close-wrap" '
        'style="display:none;"><span>简介 ：</span><p class="item-desc">'
        f'{esc(title.synopsis)}<a href="#" class="js-close btn">收起</a>'
        '</p></div>',
        '            </div>',
    ]
    if title.star_line:
        body.append(f'            <p class="s-people">'
                    f'{esc(title.star_line)}</p>')
    body += _EPISODE_LINES[title.kind](title, host)
    body += [
        '        </div>',
        '    </div>',
        '    <div class="c-body g-clear">',
        '        <div class="c-body-left">',
        '            <div class="m-comment">暂无评论</div>',
        '        </div>',
        '        <div class="c-body-right"></div>',
        '    </div>',
        '</div>',
    ]
    page = _document(f'{title.name}-{label}-{_SITE_NAME}', body)
    # Cut the closing tags off, add the slot script up to the kind script.
    page = page[:page.rindex('</body>')]
    page_bytes = len(page.encode('gbk'))
    body_tail = _padding_script(KIND_SCRIPT_AT - page_bytes)
    body_tail += [
        '<script type="text/javascript">',
        'var serverdata = {',
        f'    {_PLAYTYPES[title.kind]}',
        f"    id: '{title.number}',",
        f"    title: {json.dumps(title.name, ensure_ascii=False)},",
        f'    total: {len(title.episodes) or len(title.sources)}',
        '};',
        '</script>',
        '</body>',
        '</html>',
        '',
    ]
    return page + CRLF.join(body_tail)


# Search page --------------------------------------------------------------

def _search_result_lines(title, host, position):
    label = data.KIND_LABELS[title.kind]
    link = esc(detail_url(host, title))
    name = esc(title.name)
    return [
        '        <li class="so-item g-clear">',
        '            <div class="m-mainpic">',
        f'                <a href="{link}" class="g-playicon js-playicon" '
        f'title="{name}" data-logger="ctype={title.kind}&amp;'
        f'pos={position}">',
        f'                    <img src="{esc(poster_url(host, title))}" '
        f'alt="{name}">',
        f'                    <span class="m-label">{label}</span>',
        '                </a>',
        '            </div>',
        '            <div class="m-info">',
        f'                <h3 class="title"><a href="{link}" '
        f'target="_blank">{name}</a><span class="playtype">[{label}]'
        '</span></h3>',
        '                <ul class="m-cols g-clear">',
        f'                    <li><i>年&nbsp;&nbsp;代&nbsp;：</i>'
        f'{title.year}</li>',
        f'                    <li><i>地&nbsp;&nbsp;区&nbsp;：</i>'
        f'{esc(title.area)}</li>',
        '                </ul>',
        f'                <p class="m-desc"><i>简&nbsp;&nbsp;介&nbsp;：</i>'
        f'{esc(title.synopsis)}</p>',
        '            </div>',
        '        </li>',
    ]


def search_page(keyword, titles, host):
    body = [
        '<div class="so-header g-clear">',
        '    <form action="/index.php" method="get"><input type="text" '
        f'name="kw" value="{esc(keyword)}"><input type="hidden" '
        'name="from" value=""><button type="submit">搜索</button></form>',
        '</div>',
        '<div class="so-body">',
    ]
    if titles:
        body.append(f'    <p class="so-count">为您找到相关结果约'
                    f'{len(titles)}个</p>')
        body.append('    <ul class="so-result-list">')
        for position, title in enumerate(titles, 1):
            body += _search_result_lines(title, host, position)
        body.append('    </ul>')
    else:
        body.append(f'    <div class="so-empty">抱歉，没有找到与“'
                    f'{esc(keyword)}”相关的视频</div>')
    body.append('</div>')
    return _document(f'{keyword}_搜索结果-{_SITE_NAME}', body)


# Player pages -------------------------------------------------------------

_PARSE_SCRIPT = r"""<script>
(function () {
  var player = document.getElementById('player');
  var state = document.getElementById('state');
  var clicks = 0;
  document.addEventListener('mousedown', function (e) {
    clicks += 1;
    var playing = player.getAttribute('data-state') !== 'playing';
    player.setAttribute('data-state', playing ? 'playing' : 'paused');
    player.setAttribute('data-clicks', String(clicks));
    state.textContent = playing ? '播放中' : '已暂停';
    document.title = 'clicked ' + e.clientX + ',' + e.clientY;
  });
})();
</script>"""


def parse_page(address, caption):
    """The parse interface: shows the episode address it was given, records
    every mouse press in its title and toggles play and pause."""
    lines = [
        '<!DOCTYPE html>',
        '<html>',
        '<head>',
        '<meta charset="utf-8">',
        f'<title>解析：{esc(address)}</title>',
        '<style>html,body{margin:0;height:100%;background:#101018;'
        'color:#fff;font-family:sans-serif}#player{height:100%;'
        'box-sizing:border-box;padding:24px}#state{font-size:28px;'
        'color:#7fd4ff}#url{font-size:40px;word-break:break-all;'
        'margin-top:16px}#caption{font-size:24px;margin-top:16px}</style>',
        '</head>',
        '<body>',
        '<div id="player" data-state="playing" data-clicks="0">',
        '<div id="state">播放中</div>',
        f'<div id="url">{esc(address)}</div>',
        f'<div id="caption">{esc(caption)}</div>',
        '</div>',
        _PARSE_SCRIPT,
        '</body>',
        '</html>',
        '',
    ]
    return CRLF.join(lines)


def play_page(caption):
    return _document(f'{caption}-{_SITE_NAME}',
                     [f'<div class="p-play"><h2>{esc(caption)}</h2>'
                      '<div class="video">视频播放区</div></div>'])


def home_page(host):
    body = ['<div class="p-body">', '    <ul class="home">']
    for category, kind in data.CATEGORY_KINDS.items():
        for ordering, label in data.ORDERING_LABELS.items():
            body.append(f'        <li><a href="'
                        f'{esc(list_path(category, ordering, 1))}">'
                        f'{data.KIND_LABELS[kind]} {label}</a></li>')
    body += ['    </ul>',
             f'    <p>搜索：http://{esc(host)}/index.php?kw=少年&amp;from=</p>',
             '</div>']
    return _document(_SITE_NAME, body)


# The version of Lumo视频 this tree builds. The demo's update share offers
# it, so a program of this build finds nothing newer and starts without an
# update notice.
PROGRAM_VERSION = '1.0.0.2'
UPDATE_SHARE_PATH = '/share/lumo-update'


def update_share_page():
    """The update share's page as the file-sharing service shows it: the
    newest file's name carries the update notes, the page's script its
    version and time."""
    return CRLF.join([
        '<!DOCTYPE html>',
        '<html>',
        '<head><meta charset="utf-8"><title>Lumo视频</title></head>',
        '<body>',
        '<div class="d"><div class="d1"><span id="filename">'
        '演示版本；与本程序相同</span></div><div class="d2">12.5 M</div></div>',
        '<script type="text/javascript">',
        f"var tname = 'Lumo视频（{PROGRAM_VERSION}）【2024-05-01 20:00】';",
        'document.title = tname;',
        '</script>',
        '</body>',
        '</html>',
        '',
    ])


def not_found_page():
    return _document(f'页面不存在-{_SITE_NAME}',
                     ['<div class="p-body">页面不存在</div>'])
