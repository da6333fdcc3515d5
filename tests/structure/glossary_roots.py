#!/usr/bin/env python3
"""Lists the pinyin words of header identifiers that docs/glossary.md does not cover.

Run from the source root: python3 tests/structure/glossary_roots.py [folder ...]
Every identifier of the headers under game/ (or the folders given) is cut at case changes,
digits and underscores; pieces made wholly of pinyin syllables are joined into runs, and a run
that cannot be cut into words of the glossary's table and English words (those the code's
comments use) is printed with a header that uses it. Words that spell pinyin by chance, or
pinyin that a comment uses unquoted, slip through either way: the list is for reading, not a test.
"""
import pathlib
import re
import sys

SYLLABLES = set("""
a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu ca cai can cang
cao ce cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chua chuai chuan chuang
chui chun chuo ci cong cou cu cuan cui cun cuo da dai dan dang dao de dei den deng di dian diao die
ding diu dong dou du duan dui dun duo e ei en eng er fa fan fang fei fen feng fo fou fu ga gai gan
gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo ha hai han hang hao he hei hen
heng hong hou hu hua huai huan huang hui hun huo ji jia jian jiang jiao jie jin jing jiong jiu ju
juan jue jun ka kai kan kang kao ke ken keng kong kou ku kua kuai kuan kuang kui kun kuo la lai lan
lang lao le lei leng li lia lian liang liao lie lin ling liu long lou lu luan lun luo lv lve ma mai
man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu na nai nan nang nao ne nei nen
neng ni nian niang niao nie nin ning niu nong nou nu nuan nuo nv nve o ou pa pai pan pang pao pei
pen peng pi pian piao pie pin ping po pou pu qi qia qian qiang qiao qie qin qing qiong qiu qu quan
que qun ran rang rao re ren reng ri rong rou ru ruan rui run ruo sa sai san sang sao se sen seng sha
shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan shuang shui shun shuo si song
sou su suan sui sun suo ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun
tuo wa wai wan wang wei wen weng wo wu xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun
ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun za zai zan zang zao ze zei zen zeng zha
zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo
zi zong zou zu zuan zui zun zuo
""".split())


def cuts(word, pieces, memo):
    """Whether word is wholly made of strings of pieces."""
    if word == "":
        return True
    if word in memo:
        return memo[word]
    ok = any(word.startswith(p) and cuts(word[len(p):], pieces, memo) for p in pieces if p)
    memo[word] = ok
    return ok


def glossary_words(path):
    words = set()
    for line in path.read_text(encoding="utf-8").splitlines():
        m = re.match(r"^\|\s*([a-z][a-z ,/]*?)\s*\|", line)
        if m and m.group(1) != "word":
            words.update(w for w in re.split(r"[ ,/]+", m.group(1)) if w)
    return words


def english_words(root, folders):
    """Lower-case words of the code's comments, quotes and backticks left out: English."""
    words = set()
    for folder in folders:
        for source in (root / folder).rglob("*"):
            if source.suffix not in (".h", ".cpp"):
                continue
            for comment in re.findall(r"//(.*)", source.read_text(encoding="utf-8")):
                comment = re.sub(r'"[^"]*"|`[^`]*`', " ", comment)
                words.update(re.findall(r"\b[a-z]+\b", comment))
    return words


def runs_of(identifier, is_pinyin):
    """The runs of pinyin pieces of an identifier, each run joined into one word."""
    for part in re.split(r"[_0-9]+", identifier):
        run = ""
        for piece in re.findall(r"[A-Z]?[a-z]+|[A-Z]+(?![a-z])", part):
            piece = piece.lower()
            if is_pinyin(piece):
                run += piece
                continue
            if run:
                yield run
            run = ""
        if run:
            yield run


def main():
    root = pathlib.Path.cwd()
    folders = sys.argv[1:] or ["game"]
    known = glossary_words(root / "docs" / "glossary.md")
    english = {w for w in english_words(root, ["engine", "game", "app"]) if len(w) >= 3}
    fillers = known | english
    syllable_memo, known_memo = {}, {}

    def is_pinyin(piece):
        return cuts(piece, SYLLABLES, syllable_memo)

    missing = {}
    for folder in folders:
        for header in sorted((root / folder).rglob("*.h")):
            text = re.sub(r'//.*|"(?:\\.|[^"\\])*"', " ", header.read_text(encoding="utf-8"))
            for identifier in set(re.findall(r"\b[A-Za-z_][A-Za-z0-9_]*\b", text)):
                for piece in runs_of(identifier, is_pinyin):
                    if len(piece) < 2 or piece in english or cuts(piece, fillers, known_memo):
                        continue
                    missing.setdefault(piece, str(header.relative_to(root)))
    for piece in sorted(missing):
        print(f"{piece}\t{missing[piece]}")


if __name__ == "__main__":
    main()
