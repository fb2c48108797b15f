// A deep link's keys take the program past its welcome screen at once, so it needs both its
// modules from the start. This small script runs as soon as it has come and fetches the second
// module and the music then, side by side with the first module, rather than once the page's
// own scripts have come; zebdisk-page.js takes the answers.
'use strict';
if (location.protocol !== 'file:' && /(^#|&)keys=/.test(location.hash))
  window.zebEarly = { rest: fetch('zebdisk.deferred.wasm'), music: fetch('zeb1.mod') };
