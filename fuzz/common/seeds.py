"""Writing a fuzz target's seed corpus: each seed a file of its name in the
folder corpus/ beside the generator script."""
import os


def write_seeds(script, seeds):
    """seeds: name -> text (UTF-8) or bytes."""
    here = os.path.join(os.path.dirname(os.path.abspath(script)), "corpus")
    os.makedirs(here, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(here, name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("utf-8"))
