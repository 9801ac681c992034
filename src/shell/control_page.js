// Gives each <object classid="clsid:..."> of a platform page the editor control laid over its box and
// the control's methods, properties and events under the element's id, as the page's code expects.
(function () {
    'use strict';
    // Other origins get no channel from the shell; their <object> elements stay as they are.
    if (location.origin !== PLATFORM_ORIGIN || window.__voraxHost)
        return;
    window.__voraxHost = true;

    var CLASS_ID = /^\s*clsid:\s*\{?([0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})\}?\s*$/i;
    var METHODS = ['Init', 'CloseQuery', 'GetTemplateName', 'NewXMProject', 'LoadXMProject', 'IsEdit'];
    var PROPERTIES = ['Visible', 'AutoScroll', 'AutoSize', 'AxBorderStyle', 'Caption', 'Color', 'Font', 'KeyPreview',
        'PixelsPerInch', 'PrintScale', 'Scaled', 'Active', 'DropTarget', 'HelpFile', 'ScreenSnap', 'SnapBuffer',
        'DoubleBuffered', 'AlignDisabled', 'VisibleDockClientCount', 'Enabled'];
    var EVENTS = ['OnActivate', 'OnClick', 'OnCreate', 'OnDblClick', 'OnDestroy', 'OnDeactivate', 'OnKeyPress',
        'OnPaint', 'OnClickBtn'];

    var host = null;
    var waiting = [];
    var controls = {};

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

    function upgrade(element) {
        var match = CLASS_ID.exec(element.getAttribute('classid') || '');
        if (!match || !element.id || element.__vorax)
            return;
        var control = { id: element.id, element: element, handlers: {}, values: {} };
        element.__vorax = control;
        controls[control.id] = control;
        METHODS.forEach(function (name) {
            element[name] = function () {
                var args = Array.prototype.map.call(arguments, String);
                return new Promise(function (resolve) {
                    whenConnected(function () { host.Call(control.id, name, args, resolve); });
                });
            };
        });
        PROPERTIES.forEach(function (name) {
            Object.defineProperty(element, name, {
                configurable: true,
                get: function () { return control.values[name]; },
                set: function (value) {
                    control.values[name] = value;
                    whenConnected(function () { host.Set(control.id, name, value); });
                }
            });
        });
        element.attachEvent = function (name, handler) { return listen(control, name, handler); };
        var ownListener = element.addEventListener;
        element.addEventListener = function (name, handler, options) {
            if (!listen(control, name, handler))
                ownListener.call(element, name, handler, options);
        };
        whenConnected(function () {
            host.Create(control.id, match[1], function (created) {
                if (!created)
                    return;
                PROPERTIES.forEach(function (name) {
                    host.Get(control.id, name, function (value) {
                        if (!(name in control.values))
                            control.values[name] = value;
                    });
                });
            });
            // Placed before any call the page queued, so the control shows while it loads.
            place(control);
        });
    }

    // <script for="ID" event="Name(args)">body</script>: the body becomes a handler of the control.
    function bindScript(script) {
        if (script.__vorax)
            return;
        var target = document.getElementById(script.getAttribute('for'));
        var match = /^\s*([A-Za-z_]\w*)\s*(?:\(([^)]*)\))?\s*$/.exec(script.getAttribute('event') || '');
        if (!target || !target.__vorax || !match)
            return;
        script.__vorax = true;
        var params = (match[2] || '').split(',').map(function (p) { return p.trim(); }).filter(Boolean);
        listen(target.__vorax, match[1], Function.apply(null, params.concat([script.text])));
    }

    function scan(root) {
        if (!root.querySelectorAll)
            return;
        if (root.matches && root.matches('object[classid]'))
            upgrade(root);
        root.querySelectorAll('object[classid]').forEach(upgrade);
        document.querySelectorAll('script[for][event]').forEach(bindScript);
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

    new MutationObserver(function (changes) {
        changes.forEach(function (change) { change.addedNodes.forEach(scan); });
    }).observe(document, { childList: true, subtree: true });
    document.addEventListener('DOMContentLoaded', function () { scan(document); });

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
})();
