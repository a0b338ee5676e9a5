-- Drives varnel-lsp from Neovim's built-in LSP client (the Neovim 0.7 API), headless:
-- opens a script, waits for its diagnostics, asks for the document symbols, the definition of
-- the first base-class name and the references of the first class, applies the first quick fix
-- offered for the first diagnostic, renames the first class and applies the edit, and writes
-- what came back, and the diagnostics and symbols of the result, to VARNEL_OUT.
-- Run by neovim-client-test.sh; any failure ends Neovim with a non-zero status.
local server = assert(os.getenv('VARNEL_LSP'), 'VARNEL_LSP is not set')
local script = assert(os.getenv('VARNEL_SCRIPT'), 'VARNEL_SCRIPT is not set')
local output = assert(os.getenv('VARNEL_OUT'), 'VARNEL_OUT is not set')
local timeout_ms = 20000

local lines = {}
local function emit(line)
  table.insert(lines, line)
end

local function fail(message)
  io.stderr:write('neovim client: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

local function run()
  vim.cmd('edit ' .. vim.fn.fnameescape(script))
  local buffer = vim.api.nvim_get_current_buf()

  local published = nil
  local client_id = vim.lsp.start_client({
    name = 'varnel',
    cmd = { server, '--stdio' },
    root_dir = vim.fn.fnamemodify(script, ':p:h'),
    handlers = {
      ['textDocument/publishDiagnostics'] = function(err, result, ctx, config)
        vim.lsp.diagnostic.on_publish_diagnostics(err, result, ctx, config)
        published = result
      end,
    },
  })
  if not client_id then
    return fail('the server did not start')
  end
  vim.lsp.buf_attach_client(buffer, client_id)
  if not vim.wait(timeout_ms, function() return published ~= nil end, 20) then
    return fail('no diagnostics arrived')
  end
  local client = vim.lsp.get_client_by_id(client_id)

  -- What Neovim made of them: lines and columns as the editor shows them (1-based).
  for _, diagnostic in ipairs(vim.diagnostic.get(buffer)) do
    emit(string.format('diagnostic line %d col %d severity %d source %s: %s',
      diagnostic.lnum + 1, diagnostic.col + 1, diagnostic.severity, diagnostic.source,
      diagnostic.message))
  end

  local uri = vim.uri_from_bufnr(buffer)
  local answer = client.request_sync('textDocument/documentSymbol',
    { textDocument = { uri = uri } }, timeout_ms, buffer)
  if not answer or answer.err then
    return fail('documentSymbol failed: ' .. vim.inspect(answer))
  end
  local function emit_symbols(symbols, indent)
    for _, symbol in ipairs(symbols) do
      emit(string.format('%ssymbol %s %s%s line %d', indent,
        vim.lsp.protocol.SymbolKind[symbol.kind], symbol.name,
        symbol.detail and (' "' .. symbol.detail .. '"') or '',
        symbol.selectionRange.start.line + 1))
      emit_symbols(symbol.children or {}, indent .. '  ')
    end
  end
  emit_symbols(answer.result, '')

  -- The first base-class name: the quoted name in the second bracket pair of a header.
  local base_line, base_column
  for number, text in ipairs(vim.api.nvim_buf_get_lines(buffer, 0, -1, false)) do
    local column = text:match('^%$DefEnt %b[] : %[ ()"')
    if column then
      -- The protocol counts UTF-16 code units; Lua's match gave a byte position.
      local _, utf16 = vim.str_utfindex(text, column - 1)
      base_line, base_column = number - 1, utf16
      break
    end
  end
  if not base_line then
    return fail('the script has no base-class name')
  end
  answer = client.request_sync('textDocument/definition', {
    textDocument = { uri = uri },
    position = { line = base_line, character = base_column + 2 },
  }, timeout_ms, buffer)
  if not answer or answer.err then
    return fail('definition failed: ' .. vim.inspect(answer))
  end
  local location = answer.result and (answer.result[1] or answer.result)
  if location and location.range then
    local target = location.range.start
    emit(string.format('definition from line %d goes to line %d character %d: %s', base_line + 1,
      target.line + 1, target.character + 1,
      vim.api.nvim_buf_get_lines(buffer, target.line, target.line + 1, false)[1]))
  else
    emit(string.format('definition from line %d: none', base_line + 1))
  end

  -- The first class: the KEY-NAME of the first header.
  local class_line, class_column
  for number, text in ipairs(vim.api.nvim_buf_get_lines(buffer, 0, -1, false)) do
    local column = text:match('^%$DefEnt %[ ()"')
    if column then
      local _, utf16 = vim.str_utfindex(text, column - 1)
      class_line, class_column = number - 1, utf16 + 2
      break
    end
  end
  local at_class = { textDocument = { uri = uri },
    position = { line = class_line, character = class_column } }
  answer = client.request_sync('textDocument/references',
    vim.tbl_extend('force', at_class, { context = { includeDeclaration = true } }),
    timeout_ms, buffer)
  if not answer or answer.err then
    return fail('references failed: ' .. vim.inspect(answer))
  end
  local places = {}
  for _, place in ipairs(answer.result or {}) do
    table.insert(places, tostring(place.range.start.line + 1))
  end
  emit(string.format('references of the class on line %d: lines %s', class_line + 1,
    table.concat(places, ', ')))

  -- The quick fixes of the first diagnostic; the first one is applied.
  local first = published.diagnostics[1]
  answer = client.request_sync('textDocument/codeAction', {
    textDocument = { uri = uri }, range = first.range,
    context = { diagnostics = { first } } }, timeout_ms, buffer)
  if not answer or answer.err then
    return fail('codeAction failed: ' .. vim.inspect(answer))
  end
  local actions = answer.result or {}
  emit(string.format('quick fixes on line %d: %d', first.range.start.line + 1, #actions))
  for _, action in ipairs(actions) do
    emit('  ' .. action.title)
  end
  if actions[1] then
    vim.lsp.util.apply_workspace_edit(actions[1].edit, 'utf-16')
    emit('after the fix: ' .. vim.api.nvim_buf_get_lines(buffer, first.range.start.line,
      first.range.start.line + 1, false)[1])
  end

  -- Rename the first class, apply the edit, and see the diagnostics of the result.
  answer = client.request_sync('textDocument/prepareRename', at_class, timeout_ms, buffer)
  if not answer or answer.err or not answer.result then
    return fail('prepareRename failed: ' .. vim.inspect(answer))
  end
  answer = client.request_sync('textDocument/rename',
    vim.tbl_extend('force', at_class, { newName = 'renamed_class' }), timeout_ms, buffer)
  if not answer or answer.err or not answer.result then
    return fail('rename failed: ' .. vim.inspect(answer))
  end
  published = nil
  vim.lsp.util.apply_workspace_edit(answer.result, 'utf-16')
  if not vim.wait(timeout_ms, function() return published ~= nil end, 20) then
    return fail('no diagnostics arrived after the rename')
  end
  for number, text in ipairs(vim.api.nvim_buf_get_lines(buffer, 0, -1, false)) do
    if text:find('renamed_class', 1, true) then
      emit(string.format('renamed line %d: %s', number, text))
    end
  end
  for _, diagnostic in ipairs(published.diagnostics) do
    emit(string.format('after the rename: diagnostic line %d: %s',
      diagnostic.range.start.line + 1, diagnostic.message))
  end

  client.stop()
  vim.wait(timeout_ms, function() return client.is_stopped() end, 20)
  vim.fn.writefile(lines, output)
  vim.cmd('qall!')
end

local ok, message = pcall(run)
if not ok then
  fail(tostring(message))
end
