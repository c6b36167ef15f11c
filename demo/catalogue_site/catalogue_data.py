"""The demo catalogue's titles: one table, made the same way at every start.

Four categories (TV series, movies, variety shows, anime), each a list of
titles in hot order. The newest and best-rated orderings sort the same
titles by date and by score, so every ordering shows other titles on its
first page. A list page holds 30 titles; the pages after the last populated
one are empty.
"""

import dataclasses
import random

PAGE_SIZE = 30
LAST_PAGE = 25

# Category path of the list pages -> kind, the first segment of a title's
# address on the site.
CATEGORY_KINDS = {
    'dianshi': 'tv',
    'dianying': 'm',
    'zongyi': 'va',
    'dongman': 'ct',
}
KIND_LABELS = {'tv': '电视剧', 'm': '电影', 'va': '综艺', 'ct': '动漫'}
ORDERING_LABELS = {
    'rankhot': '最近热映',
    'createtime': '最近上映',
    'rankpoint': '最受好评',
}

# Movie source sites: key (used in the play address) and the name shown.
SOURCE_SITES = (
    ('qiyi', '爱奇艺'),
    ('qq', '腾讯视频(VIP)'),
    ('youku', '优酷视频'),
    ('mgtv', '芒果TV(独播)(会员)'),
    ('sohu', '搜狐视频'),
    ('pptv', 'PP视频'),
)


@dataclasses.dataclass(frozen=True)
class Episode:
    number: int       # the number the page shows (1-based)
    name: str         # variety shows: the episode title; others: ''
    date: str         # variety shows: the broadcast date; others: ''


@dataclasses.dataclass(frozen=True)
class Title:
    kind: str                 # 'tv', 'm', 'va' or 'ct'
    number: int               # unique over the whole catalogue
    name: str
    date: str                 # YYYY-MM-DD, orders the newest list
    area: str
    genres: tuple
    score: int                # tenths: 86 is 8.6
    pay: str                  # pay badge, '' for free titles
    rated: bool               # the list shows the score as a second mask
    people: tuple             # cast, guests or voices; may be empty
    finished: bool            # every episode is out
    episodes: tuple           # Episode values; movies: ()
    sources: tuple            # movies: (key, site name) pairs
    anime_container: str      # anime: 'visible' or 'hidden'
    synopsis: str

    @property
    def path(self):
        return f'/{self.kind}/{self.number}.html'

    @property
    def score_text(self):
        return f'{self.score // 10}.{self.score % 10}'

    @property
    def year(self):
        return self.date[:4]

    @property
    def mask_text(self):
        count = len(self.episodes)
        if self.kind == 'tv':
            return f'全{count}集' if self.finished else f'更新至{count}集'
        if self.kind == 'ct':
            return f'全{count}话' if self.finished else f'更新至{count}话'
        if self.kind == 'va':
            return f'{self.episodes[-1].date}期'
        return '超清' if self.sources else '即将上映'

    @property
    def star_line(self):
        if not self.people:
            return ''
        role = {'tv': '主演', 'm': '主演', 'va': '嘉宾', 'ct': '配音'}
        return role[self.kind] + '：' + ' / '.join(self.people)


_NAME_PARTS = {
    'tv': (('少年', '长安', '江南', '山河', '锦绣', '大江', '烟火', '星河',
            '归途', '风起', '春风', '人间'),
           ('往事', '长歌', '故人', '岁月', '人家', '风云', '年华', '传奇')),
    'm': (('少年', '深海', '烈火', '孤城', '破晓', '追光', '暗夜', '无名',
           '疾风', '银河', '铁血', '迷雾'),
          ('行动', '之战', '迷踪', '救援', '密码', '危机', '英雄', '归来',
           '突围', '狂澜')),
    'va': (('少年', '极限', '欢乐', '奔跑', '周末', '厨房', '乡村', '星光'),
           ('大冒险', '好声音', '挑战季', '研究所', '大作战', '新发现',
            '进行时', '游记')),
    'ct': (('少年', '星际', '剑灵', '龙骑', '魔法', '机甲', '妖怪', '忍者',
            '天空', '时光'),
           ('物语', '战记', '学园', '传说', '少女', '之旅', '奇谭', '猎人')),
}
_COUNTS = {'tv': 92, 'm': 115, 'va': 64, 'ct': 80}
_FIRST_NUMBER = {'tv': 1001, 'm': 2001, 'va': 3001, 'ct': 4001}
_AREAS = {
    'tv': ('大陆', '大陆', '大陆', '香港', '台湾'),
    'm': ('大陆', '大陆', '香港', '台湾', '美国', '日本'),
    'va': ('浙江卫视', '湖南卫视', '东方卫视', '江苏卫视', '网络综艺'),
    'ct': ('大陆', '日本', '日本', '美国'),
}
_GENRES = {
    'tv': ('古装', '剧情', '爱情', '悬疑', '都市', '家庭', '武侠'),
    'm': ('动作', '科幻', '剧情', '喜剧', '悬疑', '战争', '冒险'),
    'va': ('真人秀', '音乐', '美食', '旅游', '脱口秀'),
    'ct': ('冒险', '热血', '奇幻', '校园', '科幻', '搞笑'),
}
_SURNAMES = '林陈王李张赵周吴郑孙许何沈韩唐'
_GIVEN = '晓墨子雨若一星安然默可文思清远舟白宁'
_VARIETY_TOPICS = ('嘉宾空降', '终极挑战', '深夜食堂', '城市寻宝', '音乐之夜',
                   '友情大考验', '海边露营', '年终盛典', '秘密任务',
                   '初次见面', '家乡味道', '冠军之战', '雨中奔跑', '回到童年')
_SYNOPSES = {
    'tv': '《{name}》是一部{genre}题材的电视剧。故事发生在{area}的一座小城，'
          '几位性格迥异的年轻人在时代的变迁中相互扶持，历经离合悲欢，'
          '最终找到了属于自己的人生方向。',
    'm': '《{name}》是一部{genre}电影。一次意外让主人公卷入了一场'
         '扑朔迷离的事件，他必须在有限的时间里找出真相，守护身边的人。',
    'va': '《{name}》是{area}推出的{genre}节目。每期邀请不同的嘉宾'
          '走进全新的场景，完成一个个看似不可能的任务，笑点与感动不断。',
    'ct': '《{name}》是一部{genre}动画。少年与伙伴们踏上未知的旅程，'
          '在一次次冒险中成长，揭开隐藏在世界深处的秘密。',
}


def _person(rng):
    return rng.choice(_SURNAMES) + rng.choice(_GIVEN) + rng.choice(_GIVEN)


def _date(rng, first_year, last_year):
    return (f'{rng.randint(first_year, last_year)}-'
            f'{rng.randint(1, 12):02d}-{rng.randint(1, 28):02d}')


def _weeks_before(date, weeks):
    """The date `weeks` weeks before `date` (whole weeks, 28-day months)."""
    year, month, day = (int(part) for part in date.split('-'))
    days = (year * 12 + month - 1) * 28 + day - 1 - weeks * 7
    year, rest = divmod(days, 12 * 28)
    month, day = divmod(rest, 28)
    return f'{year}-{month + 1:02d}-{day + 1:02d}'


# Titles near the top of the hot lists that the demo and the tests rely on:
# (kind, place in hot order) -> episode or source count.
_FIXED_COUNTS = {
    ('tv', 0): 36, ('tv', 1): 16, ('tv', 2): 15,
    ('m', 0): 4, ('m', 1): 1, ('m', 5): 0,
    ('va', 0): 11,
    ('ct', 0): 24, ('ct', 1): 52,
}


def _pay(rng, kind):
    roll = rng.random()
    if roll < 0.15:
        return 'VIP'
    if roll < 0.23:
        return '独播'
    if roll < 0.28 or (kind == 'm' and roll < 0.33):
        return '付费'
    return ''


def _make_title(kind, place, name, rng):
    count = _FIXED_COUNTS.get((kind, place))
    genres = tuple(rng.sample(_GENRES[kind], 2))
    area = rng.choice(_AREAS[kind])
    date = _date(rng, 2008, 2024)
    people_count = {'tv': 3, 'm': 3, 'va': 2, 'ct': 2}[kind]
    has_people = rng.random() < {'tv': 0.85, 'm': 0.85, 'va': 0.5,
                                 'ct': 0.3}[kind]
    people = tuple(_person(rng) for _ in range(people_count)) \
        if has_people else ()
    episodes = ()
    sources = ()
    if kind in ('tv', 'ct'):
        if count is None:
            count = rng.randint(12, 60)
        episodes = tuple(Episode(n, '', '') for n in range(1, count + 1))
    elif kind == 'va':
        if count is None:
            count = rng.randint(3, 14)
        topics = rng.sample(_VARIETY_TOPICS, count)
        episodes = tuple(
            Episode(n, f'第{n}期：{topics[n - 1]}',
                    _weeks_before(date, count - n))
            for n in range(1, count + 1))
    else:
        if count is None:
            count = rng.randint(1, 5)
        if place == 0:
            # The first movie shows both kinds of site name with brackets.
            sources = (SOURCE_SITES[0], SOURCE_SITES[1], SOURCE_SITES[3],
                       SOURCE_SITES[2])
        else:
            sources = tuple(rng.sample(SOURCE_SITES, count))
        if count == 0:
            date = '2025-06-18'  # not out yet: the newest of all
    score = rng.randint(50, 96)
    if kind == 'm' and not sources:
        score = 0  # nobody has rated it yet
    return Title(
        kind=kind,
        number=_FIRST_NUMBER[kind] + place,
        name=name,
        date=date,
        area=area,
        genres=genres,
        score=score,
        pay=_pay(rng, kind),
        rated=rng.random() < 0.7 and score > 0,
        people=people,
        finished=rng.random() < 0.6,
        episodes=episodes,
        sources=sources,
        anime_container='visible' if place % 2 == 0 else 'hidden',
        synopsis=_SYNOPSES[kind].format(name=name, genre=genres[0],
                                        area=area),
    )


def _make_kind(kind):
    rng = random.Random(f'lumo-demo-{kind}')
    firsts, seconds = _NAME_PARTS[kind]
    names = [a + b for a in firsts for b in seconds]
    rng.shuffle(names)
    return tuple(_make_title(kind, place, name, rng)
                 for place, name in enumerate(names[:_COUNTS[kind]]))


_TITLES = {kind: _make_kind(kind) for kind in CATEGORY_KINDS.values()}
_BY_NUMBER = {t.number: t for titles in _TITLES.values() for t in titles}

_ORDER_KEYS = {
    'rankhot': None,
    'createtime': lambda t: (t.date, t.number),
    'rankpoint': lambda t: (t.score, -t.number),
}


def titles_of(kind, ordering='rankhot'):
    """Every title of a kind, in the given ordering (hot for unknown ones)."""
    key = _ORDER_KEYS.get(ordering)
    titles = _TITLES[kind]
    return titles if key is None else tuple(sorted(titles, key=key,
                                                   reverse=True))


def list_page(kind, ordering, page):
    """The titles on one list page (1-based); empty beyond the last one."""
    if page < 1:
        return ()
    start = (page - 1) * PAGE_SIZE
    return titles_of(kind, ordering)[start:start + PAGE_SIZE]


def title(kind, number):
    """The title of that kind and number, or None."""
    found = _BY_NUMBER.get(number)
    return found if found is not None and found.kind == kind else None


def all_titles():
    return tuple(t for kind in ('tv', 'm', 'va', 'ct') for t in _TITLES[kind])


def search(keyword):
    """Titles whose name or people contain the keyword (ASCII case ignored),
    TV series first, then movies, variety shows and anime, each in hot
    order."""
    needle = keyword.strip().lower()
    if not needle:
        return ()
    return tuple(t for t in all_titles()
                 if needle in t.name.lower()
                 or any(needle in p.lower() for p in t.people))
