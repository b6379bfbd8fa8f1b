#!/usr/bin/python3
# Runs Debian's /usr/bin/orca unchanged, except that the file named by
# --debug-file=FILE is opened line-buffered: Orca opens it with default
# (block) buffering and does not flush it when it is killed, so the last
# utterances would otherwise be lost.
import builtins, sys
_open = builtins.open
_debug = next((a.split('=', 1)[1] for a in sys.argv[1:] if a.startswith('--debug-file=')), None)
def _open_lb(file, mode='r', buffering=-1, *args, **kwargs):
    if _debug is not None and file == _debug and 'w' in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)
builtins.open = _open_lb
sys.argv[0] = '/usr/bin/orca'
exec(compile(_open('/usr/bin/orca').read(), '/usr/bin/orca', 'exec'))
