#!/usr/bin/env python3
# Writes a seed for the saved-value reader's fuzzer in the shape of the game's road maps: a grid
# of nodes each linked to its neighbours, every node written in full where it is first met and
# referred to by "$ref" after, so that the text nests thousands of values deep.
import sys

WIDTH, HEIGHT = 40, 40


def main(path):
    ids = {}
    out = []
    # (node, state) frames instead of recursion: the nesting runs some thousands deep.
    def neighbours(i):
        x, z = i % WIDTH, i // WIDTH
        result = []
        if x + 1 < WIDTH: result.append(i + 1)
        if z + 1 < HEIGHT: result.append(i + WIDTH)
        if x > 0: result.append(i - 1)
        if z > 0: result.append(i - WIDTH)
        return result

    counter = [0]

    def open_node(i):
        ids[i] = counter[0]
        counter[0] += 1
        x, z = i % WIDTH, i // WIDTH
        out.append('{"id":%d,"flag":%s,"name":"p%d","kind":"%s","point":{"x":%s,"y":%s,"at":{"x":%s,"y":0.1,"z":%s}},"children":['
                   % (i, "true" if (x + z) % 2 else "false", i, "AB"[(x * 7 + z) % 2], repr(x * 5.0 + 0.25), repr(z * 0.5),
                      repr(x * 5.0), repr(z * 5.0 - 1000.0)))

    def close_node(i):
        out.append('],"table":{"lines":%d,"speed":60},"$id":"%d"}' % (1 + i % 2, ids[i]))

    stack = [(0, neighbours(0), 0)]
    open_node(0)
    while stack:
        node, links, k = stack.pop()
        if k < len(links):
            stack.append((node, links, k + 1))
            if k > 0:
                out.append(',')
            target = links[k]
            if target in ids:
                out.append('{"$ref":"%d"}' % ids[target])
            else:
                open_node(target)
                stack.append((target, neighbours(target), 0))
        else:
            close_node(node)
    text = '{"$content":[' + ''.join(out) + '],"$type":"System.Collections.Generic.List`1[[Fuzz.Node]]"}'
    with open(path, 'w') as f:
        f.write(text)


if __name__ == '__main__':
    main(sys.argv[1])
