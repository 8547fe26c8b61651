"""Scene-file nodes for generator modules that number their own ids (ropes, soldiers): an
id counter and the object, component, reference and mesh shapes of the content format."""


class Ids:
    """Hands out ids from `first` on, one per call."""

    def __init__(self, first):
        self.next = first

    def __call__(self):
        value = self.next
        self.next += 1
        return value


def node(ids, name, components=(), children=(), **extra):
    out = {"id": ids(), "name": name}
    out.update(extra)
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def comp(ids, kind, fields=None):
    out = {"id": ids(), "type": kind}
    if fields:
        out["fields"] = fields
    return out


def ref(target):
    return {"ref": target["id"]}


def mesh(ids, name, shape, colour, position, scale, rotation=None, active=True):
    extra = {"position": list(position), "scale": list(scale)}
    if rotation:
        extra["rotation"] = list(rotation)
    if not active:
        extra["active"] = False
    return node(ids, name, [comp(ids, "MeshFilter", {"_mesh": shape}),
                            comp(ids, "MeshRenderer", {"_material": colour})], **extra)
