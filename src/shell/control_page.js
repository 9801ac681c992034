// Gives each <object classid="clsid:..."> of a platform page the editor control laid over its box and
// the control's methods, properties and events under the element's id, as the page's code expects.
// The shell calls this function with the platform's origin.
(function (platformOrigin) {
    'use strict';
    // Other origins get no control: their <object> elements stay as they are, and a transport the engine
    // may still carry over from a platform page is gone before the page's own scripts run.
    if (location.origin !== platformOrigin) {
        delete window.qt;
        return;
    }
    if (window.__voraxHost)
        return;
    Object.defineProperty(window, '__voraxHost', { value: true });

    var CLASS_ID = /^\s*clsid:\s*\{?([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})\}?\s*$/i;
    var METHODS = ['Init', 'CloseQuery', 'GetTemplateName', 'NewXMProject', 'LoadXMProject', 'IsEdit'];
    var PROPERTIES = ['Visible', 'AutoScroll', 'AutoSize', 'AxBorderStyle', 'Caption', 'Color', 'Font', 'KeyPreview',
        'PixelsPerInch', 'PrintScale', 'Scaled', 'Active', 'DropTarget', 'HelpFile', 'ScreenSnap', 'SnapBuffer',
        'DoubleBuffered', 'AlignDisabled', 'VisibleDockClientCount', 'Enabled'];
    var EVENTS = ['OnActivate', 'OnClick', 'OnCreate', 'OnDblClick', 'OnDestroy', 'OnDeactivate', 'OnKeyPress',
        'OnPaint', 'OnClickBtn'];

    var objectProto = HTMLObjectElement.prototype;
    var ownAddEventListener = EventTarget.prototype.addEventListener;
    var host = null;
    var waiting = [];
    var controls = {};
    var records = new WeakMap();

    // Steps before the channel connects wait, in the order the page asked for them.
    function whenConnected(step) {
        if (host)
            step();
        else
            waiting.push(step);
    }

    function eventName(name) {
        name = String(name);
        return name.slice(0, 2).toLowerCase() === 'on' ? 'On' + name.slice(2) : 'On' + name;
    }

    // Sends the element's box when it has changed since the last time.
    function place(control) {
        var box = control.element.getBoundingClientRect();
        var shown = control.element.isConnected && getComputedStyle(control.element).visibility !== 'hidden';
        var now = [box.left, box.top, shown ? box.width : 0, shown ? box.height : 0];
        if (control.box && now.join() === control.box.join())
            return;
        control.box = now;
        host.Place(control.id, now[0], now[1], now[2], now[3]);
    }

    function placeAll() {
        if (host)
            Object.keys(controls).forEach(function (id) { place(controls[id]); });
    }

    // Scrolling, zooming and the page's own layout all move the element; a frame watch sees them all.
    function watch() {
        placeAll();
        requestAnimationFrame(watch);
    }

    function listen(control, name, handler) {
        name = eventName(name);
        if (EVENTS.indexOf(name) < 0 || typeof handler !== 'function')
            return false;
        (control.handlers[name] = control.handlers[name] || []).push(handler);
        whenConnected(function () { host.Subscribe(control.id, name); });
        return true;
    }

    // Method results arrive through the channel, so each call answers with a Promise of the status.
    function method(control, name) {
        return function () {
            var args = Array.prototype.map.call(arguments, String);
            return new Promise(function (resolve) {
                whenConnected(function () { host.Call(control.id, name, args, resolve); });
            });
        };
    }

    function create(control, classId) {
        host.Create(control.id, classId, function (created) {
            if (!created)
                return;
            PROPERTIES.forEach(function (name) {
                host.Get(control.id, name, function (value) {
                    if (!(name in control.values))
                        control.values[name] = value;
                });
            });
        });
        // Placed before any call the page made, so the control shows while it loads.
        place(control);
    }

    // The control behind an element of a control class with an id, made the first time anyone asks:
    // the page's first call may come before the element is even complete.
    function controlOf(element) {
        var control = records.get(element);
        if (control !== undefined)
            return control;
        var match = CLASS_ID.exec(element.getAttribute('classid') || '');
        if (!match || !element.id) {
            // Asked again once the page has given it a class and an id.
            return null;
        }
        control = { id: element.id, element: element, handlers: {}, values: {}, methods: {} };
        METHODS.forEach(function (name) { control.methods[name] = method(control, name); });
        control.attachEvent = function (name, handler) { return listen(control, name, handler); };
        records.set(element, control);
        controls[control.id] = control;
        whenConnected(function () { create(control, match[1]); });
        return control;
    }

    // An element of no control class keeps what the page stores under these names as its own.
    function keepOwn(element, name, value) {
        Object.defineProperty(element, name, { value: value, writable: true, configurable: true, enumerable: true });
    }

    METHODS.forEach(function (name) {
        Object.defineProperty(objectProto, name, {
            configurable: true,
            get: function () {
                var control = controlOf(this);
                return control ? control.methods[name] : undefined;
            },
            set: function (value) { keepOwn(this, name, value); }
        });
    });
    PROPERTIES.forEach(function (name) {
        Object.defineProperty(objectProto, name, {
            configurable: true,
            get: function () {
                var control = controlOf(this);
                return control ? control.values[name] : undefined;
            },
            set: function (value) {
                var control = controlOf(this);
                if (!control)
                    return keepOwn(this, name, value);
                control.values[name] = value;
                whenConnected(function () { host.Set(control.id, name, value); });
            }
        });
    });
    Object.defineProperty(objectProto, 'attachEvent', {
        configurable: true,
        get: function () {
            var control = controlOf(this);
            return control ? control.attachEvent : undefined;
        },
        set: function (value) { keepOwn(this, 'attachEvent', value); }
    });
    Object.defineProperty(objectProto, 'addEventListener', {
        configurable: true,
        writable: true,
        value: function (name, handler, options) {
            var control = controlOf(this);
            if (!control || !listen(control, name, handler))
                ownAddEventListener.call(this, name, handler, options);
        }
    });

    // <script for="ID" event="Name(args)">body</script>: the body becomes a handler of the control.
    function bindScript(script) {
        if (records.has(script))
            return;
        var target = document.getElementById(script.getAttribute('for'));
        var control = target instanceof HTMLObjectElement ? controlOf(target) : null;
        var match = /^\s*([A-Za-z_]\w*)\s*(?:\(([^)]*)\))?\s*$/.exec(script.getAttribute('event') || '');
        if (!control || !match)
            return;
        records.set(script, control);
        var params = (match[2] || '').split(',').map(function (p) { return p.trim(); }).filter(Boolean);
        listen(control, match[1], Function.apply(null, params.concat([script.text])));
    }

    // While the parser runs, a script is complete only once something follows it.
    function scan(complete) {
        document.querySelectorAll('object[classid]').forEach(controlOf);
        document.querySelectorAll('script[for][event]').forEach(function (script) {
            if (complete || script.nextSibling)
                bindScript(script);
        });
    }

    function dispatch(id, name, args, token) {
        var control = controls[id];
        var result;
        ((control && control.handlers[name]) || []).forEach(function (handler) {
            try {
                var value = handler.apply(control.element, args);
                if (value !== undefined)
                    result = value;
            } catch (error) {
                console.error(error);
            }
        });
        if (token >= 0)
            host.Answer(token, result === undefined ? null : result);
    }

    new MutationObserver(function () { scan(false); }).observe(document, { childList: true, subtree: true });
    document.addEventListener('DOMContentLoaded', function () { scan(true); });
    window.addEventListener('scroll', placeAll, true);
    window.addEventListener('resize', placeAll);

    // The transport arrives with the document's script context, which may come after this script.
    (function connect() {
        if (!window.qt || !qt.webChannelTransport)
            return setTimeout(connect, 5);
        new QWebChannel(qt.webChannelTransport, function (channel) {
            host = channel.objects.voraxHost;
            host.Event.connect(dispatch);
            var steps = waiting;
            waiting = [];
            steps.forEach(function (step) { step(); });
            requestAnimationFrame(watch);
        });
    })();
})
