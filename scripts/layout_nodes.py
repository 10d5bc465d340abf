# The node shapes the layout-writing scripts build their layouts from (the layout loader's JSON):
# a rect transform, an image, a text and a node with its components and children.

def rect(amin, amax, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot), "pos": list(pos), "size": list(size)}

def img(sprite=None, color=None, raycast=False, **extra):
    props = {}
    if sprite: props["sprite"] = sprite
    if color: props["color"] = color
    props["raycastTarget"] = raycast
    props.update(extra)
    return {"type": "Image", "props": props}

def text(t, size, align="MiddleCenter", color="#FFFCDCFF", **extra):
    props = {"text": t, "size": size, "alignment": align, "color": color}
    props.update(extra)
    return {"type": "Text", "props": props}

def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "rect": r}
    if components: n["components"] = list(components)
    if children: n["children"] = list(children)
    if not active: n["active"] = False
    return n
